// The twelve skins. With MV_SKIN_SHOTS=<folder> it also writes the sample
// window and a message box in each skin as PNG files there.

#include "core/WorkingState.h"
#include "platform/ProgramFont.h"
#include "ui/FormBase.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/FormTestWindow.h"
#include "ui/Skins.h"
#include "ui/frmMsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QRadioButton>
#include <QtTest>

class TestSkins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const QString family = InstallProgramFont();
        if (!family.isEmpty())
            QApplication::setFont(QFont(family, 10));
    }

    void everySkinIsThere()
    {
        QStringList names;
        for (int i = 0; i < SkinCount; ++i) {
            QVERIFY2(SkinStyleSheet(i).contains("QPushButton"), qPrintable(SkinName(i)));
            names << SkinName(i);
        }
        names.removeDuplicates();
        QCOMPARE(names.size(), SkinCount);
        QVERIFY(SkinStyleSheet(12).isEmpty());
        QVERIFY(SkinStyleSheet(-1).isEmpty());
    }

    void applyFormSkin_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 0;
        QTest::newRow("dialog skin") << 2;
        QTest::newRow("last") << 11;
        QTest::newRow("beyond the twelve: platform look") << 12;
    }

    void applyFormSkin()
    {
        QFETCH(int, index);
        FormTestWindow w;
        ApplyFormSkin(&w, index);
        QCOMPARE(w.styleSheet(), SkinStyleSheet(index));
        QVERIFY(!w.button("cmdSave")->toolTip().isEmpty());
        QVERIFY(!w.windowIcon().isNull());
        QVERIFY(!w.grab().isNull());
    }

    // A box or a radio button drawn by each skin: a disabled ticked box reads
    // ticked (browse mode shows what is stored), and an unselected radio
    // button shows its circle.
    void skinsDrawTheStates()
    {
        const auto picture = [](int skin, QAbstractButton *button, bool checked, bool enabled) {
            QDialog host; // the skins paint a window's background
            host.setStyleSheet(SkinStyleSheet(skin));
            button->setParent(&host);
            button->setChecked(checked);
            button->setEnabled(enabled);
            button->adjustSize();
            host.resize(button->size());
            const QImage image = host.grab().toImage();
            button->setParent(nullptr);
            return image;
        };
        for (int i = 0; i < SkinCount; ++i) {
            QCheckBox box;
            QVERIFY2(picture(i, &box, true, false) != picture(i, &box, false, false), qPrintable(SkinName(i)));
            QVERIFY2(picture(i, &box, true, true) != picture(i, &box, false, true), qPrintable(SkinName(i)));
            QRadioButton radio;
            QVERIFY2(picture(i, &radio, true, false) != picture(i, &radio, false, false), qPrintable(SkinName(i)));
            // The unselected circle stands out from the window behind it.
            const QImage off = picture(i, &radio, false, true);
            const QColor corner = off.pixelColor(0, 0);
            bool circle = false;
            for (int y = 0; y < off.height() && !circle; ++y)
                for (int x = 0; x < off.width() && !circle; ++x)
                    circle = qAbs(off.pixelColor(x, y).lightness() - corner.lightness()) > 60;
            QVERIFY2(circle, qPrintable(SkinName(i)));
        }
    }

    // Every skin draws a drop-down list's arrow: a closed list shows that
    // it opens, in its drop-down part at one end.
    void skinsDrawTheComboArrow()
    {
        for (int i = 0; i < SkinCount; ++i) {
            QDialog host;
            host.setLayoutDirection(Qt::RightToLeft);
            host.setStyleSheet(SkinStyleSheet(i));
            auto *combo = new QComboBox(&host);
            combo->addItems({QStringLiteral("نقد"), QStringLiteral("چك")});
            combo->resize(160, 26);
            host.resize(combo->size());
            const QImage image = host.grab().toImage();
            const QColor field = image.pixelColor(image.width() / 2, image.height() / 2);
            const auto darkIn = [&](int from, int to) {
                int dark = 0;
                for (int y = 4; y < image.height() - 4; ++y)
                    for (int x = from; x < to; ++x)
                        dark += qAbs(image.pixelColor(x, y).lightness() - field.lightness()) > 80;
                return dark;
            };
            if (qEnvironmentVariableIsSet("MV_SKIN_SHOTS"))
                image.save(QStringLiteral("%1/combo-%2.png").arg(qEnvironmentVariable("MV_SKIN_SHOTS")).arg(i));
            QVERIFY2(qMax(darkIn(2, 22), darkIn(image.width() - 22, image.width() - 2)) >= 8, qPrintable(SkinName(i)));
        }
    }

    void screenshots()
    {
        const QString folder = qEnvironmentVariable("MV_SKIN_SHOTS");
        if (folder.isEmpty())
            QSKIP("set MV_SKIN_SHOTS to a folder to write the screenshots");
        QDir().mkpath(folder);
        for (int i = 0; i < SkinCount; ++i) {
            FormTestWindow w;
            w.box(0)->setText("101");
            w.box(1)->setText(QStringLiteral("بانك ملي"));
            FormSkin = i; // the window dresses itself when it loads
            w.show();
            w.box(1)->setEnabled(true);
            TxTSelect(w.box(1), true); // as when it has the focus; an offscreen window is never active
            QVERIFY(w.grab().save(QStringLiteral("%1/form-%2-%3.png").arg(folder).arg(i + 1).arg(SkinName(i))));

            MsgPrompt = QStringLiteral("آيا مايل به حذف اين سند هستيد؟");
            MsgType = 2;
            MsgTitle = QStringLiteral("اخطار");
            DialogSkin = i;
            frmMsgBox box;
            box.show();
            QVERIFY(box.grab().save(QStringLiteral("%1/msgbox-%2-%3.png").arg(folder).arg(i + 1).arg(SkinName(i))));
        }
        DialogSkin = 2;
        FormSkin = 0;
    }
};

QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
