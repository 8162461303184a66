// Edit mode, clearing and the window lifecycle acting by control names.

#include "ui/EditMode.h"
#include "ui/FormBase.h"
#include "ui/FormKeys.h"
#include "ui/FormTestWindow.h"
#include "core/WorkingState.h"

#include <QApplication>
#include <QtTest>

// Each slot builds its own FormTestWindow, so no enabled flag or text carries over from one test
// to the next. Today and CurrentForm are globals and do carry over.
class TestEditMode : public QObject
{
    Q_OBJECT

private slots:
    void controlsAreFoundByName()
    {
        FormTestWindow w(QStringLiteral("CmdNew"));
        // Two failed lookups would compare equal as well, so it takes the next line to prove that
        // a control was found.
        QCOMPARE(FindControl(&w, "cmdnew"), FindControl(&w, "CMDNEW"));
        QVERIFY(FindControl(&w, "cmdNew"));
        QCOMPARE(FindControlArray(&w, "txt").size(), 3);
        QCOMPARE(FindControlArray(&w, "TxT").at(2)->objectName(), QString("TxT_2"));
        QVERIFY(!FindControl(&w, "TxT")); // an array is not a single control

        // Two controls of one name: neither is the single control.
        auto *twin = new QPushButton(&w);
        twin->setObjectName("cmdFind");
        QVERIFY(!FindControl(&w, "cmdFind"));

        // A composite control is one control: its parts are not the window's.
        auto *picker = new QWidget(&w);
        picker->setObjectName("Z_Norek_0");
        auto *inner = new QLineEdit(picker);
        inner->setObjectName("TxT_7");
        // TxT_7 fits the array's name, yet the count below stays at 3 once its parent is marked as
        // composite. The picker itself still counts, as the one member of Z_Norek.
        SetCompositeControl(picker);
        QCOMPARE(FindControlArray(&w, "TxT").size(), 3);
        QCOMPARE(FindControlArray(&w, "Z_Norek").size(), 1);
    }

    void toggleTwiceRestoresEveryFlag()
    {
        FormTestWindow w(QStringLiteral("CmdNew"));
        // A mixed start shows that each flag is inverted and not set to a fixed edit state:
        // cmdDelete goes from false to true and back to false.
        w.button("cmdDelete")->setEnabled(false); // no record chosen yet
        w.show();
        QApplication::setActiveWindow(&w);
        // The focus checks below need an active window, because QApplication::focusWidget()
        // reports the focus of the active window only.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QStringList names = {"CmdNew", "cmdEdit", "cmdDelete", "cmdSave",  "cmdCancel", "cmdExit",  "cmdPrint",
                                   "MSH",    "TxT_0",   "TxT_2",     "Combox_0", "CheBox_0",  "Z_Date_0", "cmdFind"};
        QMap<QString, bool> browse;
        for (const QString &name : names)
            browse[name] = FindControl(&w, name)->isEnabled();

        ToggleEditMode(&w);
        for (const QString &name : names) {
            // cmdFind is the one name here that the toggle must leave alone, so it is compared
            // with its unchanged flag.
            const bool listed = name != "cmdFind";
            QCOMPARE(FindControl(&w, name)->isEnabled(), listed ? !browse[name] : browse[name]);
        }
        QCOMPARE(QApplication::focusWidget(), w.box(0));
        QCOMPARE(CancelButtonName(&w), QString("cmdCancel"));

        ToggleEditMode(&w);
        for (const QString &name : names)
            QCOMPARE(FindControl(&w, name)->isEnabled(), browse[name]);
        // The Esc button is tied to the mode: cmdCancel while editing, cmdExit again after the
        // second toggle.
        QCOMPARE(CancelButtonName(&w), QString("cmdExit"));
        QVERIFY(QApplication::focusWidget() != w.box(0));
    }

    void windowWithoutListedNames()
    {
        FormBase w;
        auto *other = new QLineEdit(&w);
        other->setText("x");
        ToggleEditMode(&w);
        ClearForm(&w);
        QVERIFY(other->isEnabled());
        QCOMPARE(other->text(), QString("x"));
        QCOMPARE(CancelButtonName(&w), QString("cmdExit")); // no cmdCancel: Esc stays on cmdExit
    }

    void clearFormEmptiesTheInputs_data()
    {
        QTest::addColumn<QString>("today");
        QTest::newRow("today known") << "1403/01/15";
        // With Today empty the date box has to end up empty too, and not keep the 1390/01/01 typed
        // before the clearing.
        QTest::newRow("before start-up computed today") << QString();
    }

    void clearFormEmptiesTheInputs()
    {
        QFETCH(QString, today);
        const QString saved = Today;
        Today = today;
        FormTestWindow w;
        ToggleEditMode(&w);
        w.box(0)->setText("101");
        w.box(2)->setText("text");
        auto *combo = qobject_cast<QComboBox *>(FindControl(&w, "Combox_0"));
        combo->setCurrentIndex(1);
        auto *check = qobject_cast<QCheckBox *>(FindControl(&w, "CheBox_0"));
        check->setChecked(true);
        qobject_cast<QLineEdit *>(FindControl(&w, "Z_Date_0"))->setText("1390/01/01");
        ClearForm(&w);
        // Put back before the first compare, since a failing QCOMPARE leaves the slot at once and
        // later tests would see this row's date.
        Today = saved;
        QCOMPARE(w.box(0)->text(), QString());
        QCOMPARE(w.box(2)->text(), QString());
        // -1 means nothing chosen, which differs from falling back to the first entry.
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(!check->isChecked());
        QCOMPARE(qobject_cast<QLineEdit *>(FindControl(&w, "Z_Date_0"))->text(), today);
        QVERIFY(w.box(0)->isEnabled()); // flags untouched
    }

    void standardToolTips()
    {
        FormTestWindow w;
        ApplyFormSkin(&w, 0);
        // The compare is exact: the save text has no blank after its line break, the other two
        // have one.
        QCOMPARE(w.button("cmdSave")->toolTip(), QStringLiteral("ذخيره اطلاعات\n(Ctrl + S)"));
        QCOMPARE(w.button("cmdNew")->toolTip(), QStringLiteral("جديد\n (Ctrl + N)"));
        QCOMPARE(w.button("cmdExit")->toolTip(), QStringLiteral("خروج\n (Esc)"));
        QVERIFY(!w.windowIcon().isNull());
    }

    void activationFocusesTheGrid()
    {
        FormTestWindow w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Called directly, so the result does not depend on when the platform delivers its
        // activation event.
        FormActivated(&w);
        QCOMPARE(CurrentForm.data(), &w);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("MSH"));
        ToggleEditMode(&w); // grid locked: the focus stays in the input
        FormActivated(&w);
        QCOMPARE(QApplication::focusWidget(), w.box(0));
    }

    void unloadFormClosesTheWindow()
    {
        FormTestWindow w;
        w.show();
        // The window lives on the stack and is read after the call, so UnloadForm may close it but
        // must not delete it.
        UnloadForm(&w);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestEditMode)
#include "tst_editmode.moc"
