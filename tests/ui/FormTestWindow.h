/*
 * Builds a complete window in its constructor, filled with fixed sample rows, whose buttons do
 * nothing except record that they were pressed. It starts in the browsing state: the input fields,
 * Save and Cancel are disabled, the other buttons enabled. The controls are found by object name,
 * so those names are what callers depend on. A press goes into both presses and order, which a
 * test can then read.
 */
#pragma once

// A data-entry window of the usual shape for the form framework's tests and
// screenshots: a grid MSH, text boxes TxT_0..TxT_2, a combo box Combox_0, a
// check box CheBox_0, a date box Z_Date_0 and the standard buttons. Every
// button counts its presses.

#include "ui/FormBase.h"
#include "ui/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

class FormTestWindow : public FormBase
{
public:
    // Another name replaces cmdNew altogether: presses are then counted under the new name, and no
    // button called cmdNew exists.
    explicit FormTestWindow(const QString &newButtonName = QStringLiteral("cmdNew"))
    {
        setWindowTitle(QStringLiteral("تعريف بانك"));
        auto *grid = new QTableWidget(3, 3, this);
        grid->setObjectName(QStringLiteral("MSH"));
        grid->setHorizontalHeaderLabels({QStringLiteral("كد"), QStringLiteral("نام بانك"), QStringLiteral("شعبه")});
        // Narrow literals, turned into QString with fromUtf8 below, so the source must be compiled
        // with UTF-8 strings.
        const char *rows[3][3] = {
            {"101", "بانك ملي", "مركزي"}, {"102", "بانك صادرات", "ميدان انقلاب"}, {"103", "بانك كشاورزي", "بازار"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                grid->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(rows[r][c])));
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->verticalHeader()->hide();
        grid->setAlternatingRowColors(true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setMinimumHeight(120);

        auto *fields = new QGroupBox(QStringLiteral("مشخصات"), this);
        auto *form = new QFormLayout(fields);
        const char *captions[] = {"كد بانك", "نام بانك", "شرح"};
        for (int i = 0; i < 3; ++i) {
            auto *box = new QLineEdit(fields);
            box->setObjectName(ControlArrayName(QStringLiteral("TxT"), i));
            box->setEnabled(false);
            form->addRow(QString::fromUtf8(captions[i]), box);
            // Added right after the first text box, so the form runs TxT_0, Combox_0, TxT_1, TxT_2
            // from top to bottom.
            if (i == 0) {
                auto *combo = new QComboBox(fields);
                combo->setObjectName(QStringLiteral("Combox_0"));
                combo->addItems({QStringLiteral("جاري"), QStringLiteral("پس انداز"), QStringLiteral("سپرده")});
                combo->setEnabled(false);
                form->addRow(QStringLiteral("نوع حساب"), combo);
            }
        }
        // A plain line edit under the date box's name, so it accepts any text once enabled.
        auto *date = new QLineEdit(fields);
        date->setObjectName(QStringLiteral("Z_Date_0"));
        date->setEnabled(false);
        form->addRow(QStringLiteral("تاريخ افتتاح"), date);
        auto *check = new QCheckBox(QStringLiteral("فعال"), fields);
        check->setObjectName(QStringLiteral("CheBox_0"));
        check->setEnabled(false);
        form->addRow(QString(), check);

        auto *buttons = new QHBoxLayout;
        const QList<std::pair<QString, QString>> names = {{newButtonName, QStringLiteral("جديد")},
                                                          {QStringLiteral("cmdEdit"), QStringLiteral("اصلاح")},
                                                          {QStringLiteral("cmdDelete"), QStringLiteral("حذف")},
                                                          {QStringLiteral("cmdSave"), QStringLiteral("ذخيره")},
                                                          {QStringLiteral("cmdCancel"), QStringLiteral("انصراف")},
                                                          {QStringLiteral("cmdPrint"), QStringLiteral("چاپ")},
                                                          {QStringLiteral("cmdFind"), QStringLiteral("جستجو")},
                                                          {QStringLiteral("cmdExit"), QStringLiteral("خروج")}};
        for (const auto &[name, caption] : names) {
            auto *button = new QPushButton(caption, this);
            button->setObjectName(name);
            // In a dialog, Enter presses an auto-default button, which would record a press that
            // no test made.
            button->setAutoDefault(false);
            // The name is captured by copy because the list it comes from ends with the
            // constructor. Passing this as context ends the connection together with the window.
            QObject::connect(button, &QPushButton::clicked, this, [this, name] {
                // A missing key starts at 0, so the first press gives 1.
                ++presses[name];
                order << name;
            });
            buttons->addWidget(button);
        }
        // Works before any layout is installed, because the buttons were created as children of
        // the window. It also has to come after the loop that names them.
        button(QStringLiteral("cmdSave"))->setEnabled(false);
        button(QStringLiteral("cmdCancel"))->setEnabled(false);

        auto *layout = new QVBoxLayout(this);
        // The stretch of 1 gives the grid the extra height when the window grows.
        layout->addWidget(grid, 1);
        layout->addWidget(fields);
        layout->addLayout(buttons);
        resize(620, 460);
    }

    // Null when the control found is not a push button, so the result must be checked if the name
    // may be absent.
    QPushButton *button(const QString &name) { return qobject_cast<QPushButton *>(FindControl(this, name)); }
    QLineEdit *box(int i) { return qobject_cast<QLineEdit *>(FindControlElement(this, QStringLiteral("TxT"), i)); }

    // Holds an entry only for buttons pressed at least once; value() gives 0 for the others.
    QMap<QString, int> presses;
    // Keeps repeats in sequence: Edit, Save, Edit gives three entries here, while presses holds 2
    // for Edit and 1 for Save.
    QStringList order;
};
