// The program's message box through ShowMessage: buttons, picture and focus
// by type, the answer by the key pressed; and the input box of AskText.

#include "core/MessageService.h"
#include "support/WindowDriver.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/MessageSound.h"
#include "ui/UiTexts.h"
#include "ui/frmMsgBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// What ask() reads off the box before pressing a key, since the box is gone by the time the tests
// compare. If the box never became active nothing is filled in, and the empty `buttons` then fails
// each row of answers(), as each expects at least S and E.
struct Seen
{
    QString buttons; // S, N, E for the visible cmdSelect, cmdNO, cmdExit
    QString image;
    QString focus;
    QString title;
    // In pixels, and only ever compared with the height of another box, because the fonts of the
    // machine decide the real number.
    int height = 0;
    bool buttonsBelowText = false;
    bool pictureCentred = false;
    bool iconIsThePicture = false; // the frame's icon is the type's own
};

// Shows the message, looks at the box, presses `keys` in it.
int ask(const QString &prompt, int type, const QString &title, const QStringList &keys, Seen &seen)
{
    // Set up before ShowMessage is called, because that call returns only once the box has been
    // answered; the lambda runs while it waits. `seen` and `keys` may be captured by reference
    // because ask() is still on the stack then.
    Drive::whenShown<frmMsgBox>(
        [&](frmMsgBox *box) {
            // The focus widget and the key presses below mean something only in an active window.
            if (!QTest::qWaitForWindowActive(box))
                return;
            for (const char *name : {"cmdSelect", "cmdNO", "cmdExit"}) {
                // The fourth character tells the names apart: cmdSelect gives S, cmdNO gives N,
                // cmdExit gives E. The loop's order fixes the order of the letters, so a box with
                // No hidden reads "SE" wherever its buttons stand.
                if (FindControl(box, name)->isVisible())
                    seen.buttons += QLatin1Char(name[3] == 'S' ? 'S' : name[3] == 'N' ? 'N' : 'E');
            }
            // Stays empty when none of the three is visible, which is what the row of type 9
            // expects.
            for (const char *name : {"Image1", "Image2", "Image3"}) {
                if (FindControl(box, name)->isVisible())
                    seen.image = name;
            }
            // The focus inside the box, read before the first key, so it is the button a bare
            // Enter would press.
            seen.focus = box->focusWidget() ? box->focusWidget()->objectName() : QString();
            seen.title = box->windowTitle();
            seen.height = box->height();
            QWidget *label = FindControl(box, "lblCap");
            QWidget *strip = FindControl(box, "FrOK");
            // True when the strip of buttons begins at or under the label's lower edge; a prompt
            // that grew over the buttons makes it false.
            seen.buttonsBelowText = strip->y() >= label->y() + label->height();
            if (!seen.image.isEmpty()) {
                QWidget *picture = FindControl(box, seen.image);
                // mapTo puts both middles into the box's own coordinates, so they compare even if
                // picture and label have different parents. The 2 pixels allowed below take up the
                // halves lost in the divisions: a height of 33 gives a middle of 16.
                const int pictureMiddle = picture->mapTo(box, QPoint(0, picture->height() / 2)).y();
                const int textMiddle = label->mapTo(box, QPoint(0, label->height() / 2)).y();
                seen.pictureCentred = qAbs(pictureMiddle - textMiddle) <= 2;
                const QImage shown = qobject_cast<QLabel *>(picture)->pixmap().toImage();
                // The icon is asked for at the picture's own size, because two images are equal
                // only when their dimensions match as well as their pixels.
                seen.iconIsThePicture = box->windowIcon().pixmap(shown.size()).toImage() == shown;
            }
            for (const QString &key : keys) {
                // An earlier key may have answered the box already; the keys left over are then
                // dropped.
                if (!box || !box->isVisible())
                    break;
                // Looked up anew for each key, as a keyboard would deliver it: in "Tab", "Return"
                // the Return must reach the button the Tab moved to, not the one that had the
                // focus at first.
                QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
                // Not a key name but the closing of the window itself, so it must be caught before
                // QKeySequence tries to read it.
                if (key == QLatin1String("close")) {
                    box->close();
                    continue;
                }
                // Splits a name such as "Ctrl+Return" into the key and its modifiers, the two
                // arguments keyClick wants. Only the first combination of a sequence is used.
                const QKeyCombination combination = QKeySequence(key)[0];
                QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
                // A hotkey may still be waiting when keyClick returns. Without this wait the
                // closing below could come before its answer, and Ctrl+Return would give 2 where 6
                // is due.
                QTRY_VERIFY(!IsHotkeyPending());
            }
            if (box && box->isVisible())
                box->close(); // a key that did nothing: end the test with Cancel
        },
        Drive::Look::Now);
    // Gives the number of the answer, after the lambda above has filled `seen`; callers must
    // therefore call ask() before they look at `seen`.
    return ShowMessage(prompt, MessageType(type), title);
}

} // namespace

class TestMsgBox : public QObject
{
    Q_OBJECT

private slots:
    // InstallMessageBox has to run before the first ask(), which waits for a frmMsgBox to appear
    // out of ShowMessage.
    void initTestCase()
    {
        // Keeps the boxes of all these tests silent; soundNeverFails() lifts it for its own calls
        // and puts it back.
        qputenv("MV_NO_SOUND", "1");
        InstallMessageBox();
    }

    // Types 0, 1 and 4 hide No and start on cmdSelect, so a bare Enter answers 6. Types 2, 3 and 5
    // show No and start on it, so the same Enter answers 7 and a hasty key agrees to nothing.
    void answers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("keys");
        // 6 comes from cmdSelect, 7 from cmdNO, 2 from cmdExit, Esc, F12 or closing the window.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("focus");

        QTest::newRow("0 notice, Enter") << 0 << QStringList{"Return"} << 6 << "SE"
                                         << "Image2"
                                         << "cmdSelect";
        QTest::newRow("0 notice, Esc") << 0 << QStringList{"Esc"} << 2 << "SE"
                                       << "Image2"
                                       << "cmdSelect";
        QTest::newRow("1 warning, Space") << 1 << QStringList{"Space"} << 6 << "SE"
                                          << "Image3"
                                          << "cmdSelect";
        // The hotkey of a hidden button must do nothing. The box is still open after it, ask()
        // closes it, and that gives the 2.
        QTest::newRow("1 warning, Ctrl+N: No is hidden") << 1 << QStringList{"Ctrl+N"} << 2 << "SE"
                                                         << "Image3"
                                                         << "cmdSelect";
        QTest::newRow("2 question, Enter answers No") << 2 << QStringList{"Return"} << 7 << "SNE"
                                                      << "Image3"
                                                      << "cmdNO";
        // Ctrl+Enter answers 6 although the focus is on cmdNO; it does not press the focused
        // button as a bare Enter does.
        QTest::newRow("2 question, Ctrl+Enter") << 2 << QStringList{"Ctrl+Return"} << 6 << "SNE"
                                                << "Image3"
                                                << "cmdNO";
        QTest::newRow("3 question, Ctrl+N") << 3 << QStringList{"Ctrl+N"} << 7 << "SNE"
                                            << "Image2"
                                            << "cmdNO";
        // One Tab from cmdNO lands on cmdExit, so the Return after it answers 2; this pins the tab
        // order as well.
        QTest::newRow("3 question, Tab to Cancel") << 3 << QStringList{"Tab", "Return"} << 2 << "SNE"
                                                   << "Image2"
                                                   << "cmdNO";
        QTest::newRow("4 error, F12") << 4 << QStringList{"F12"} << 2 << "SE"
                                      << "Image1"
                                      << "cmdSelect";
        QTest::newRow("4 error, Ctrl+Enter") << 4 << QStringList{"Ctrl+Return"} << 6 << "SE"
                                             << "Image1"
                                             << "cmdSelect";
        QTest::newRow("5 error question, Esc") << 5 << QStringList{"Esc"} << 2 << "SNE"
                                               << "Image1"
                                               << "cmdNO";
        QTest::newRow("5 error question, close box") << 5 << QStringList{"close"} << 2 << "SNE"
                                                     << "Image1"
                                                     << "cmdNO";
        // A type without rules of its own shows all three buttons and no picture, and starts on
        // cmdSelect even though No is visible.
        QTest::newRow("9 other type, Enter") << 9 << QStringList{"Return"} << 6 << "SNE" << QString() << "cmdSelect";
    }

    void answers()
    {
        QFETCH(int, type);
        QFETCH(QStringList, keys);
        QFETCH(int, answer);
        QFETCH(QString, buttons);
        QFETCH(QString, image);
        QFETCH(QString, focus);
        Seen seen;
        QCOMPARE(ask(QStringLiteral("آيا مايل به حذف اين سند هستيد؟"), type, QStringLiteral("اخطار"), keys, seen),
                 answer);
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(seen.image, image);
        QCOMPARE(seen.focus, focus);
        // Without a picture there is nothing to compare the icon with, so the flag keeps its false
        // and the row of type 9 expects just that.
        QCOMPARE(seen.iconIsThePicture, !image.isEmpty());
    }

    // Where the machine has no audio output the sound is silently left out.
    void soundNeverFails()
    {
        // The variable would skip the very code under test. Nothing is compared afterwards: the
        // test passes when each call returns, the one with -1 included.
        qunsetenv("MV_NO_SOUND");
        for (int kind : {0, 1, 2, 3, -1})
            PlayMessageSound(kind);
        qputenv("MV_NO_SOUND", "1");
    }

    // A null title and an empty one must both end as the program's title, while a given one is
    // shown unchanged. They are asked apart because QString tells null from empty and a check for
    // null alone would miss the second.
    void titles()
    {
        Seen seen;
        ask(QStringLiteral("ثبت شد"), 0, QString(), {"Esc"}, seen);
        QCOMPARE(seen.title, UiTexts::appTitle());
        // An empty title too: the platform would put the program's file name there.
        Seen empty;
        ask(QStringLiteral("ثبت شد"), 0, QStringLiteral(""), {"Esc"}, empty);
        QCOMPARE(empty.title, UiTexts::appTitle());
        Seen own;
        ask(QStringLiteral("ثبت شد"), 0, QStringLiteral("دريافت وجه نقد"), {"Esc"}, own);
        QCOMPARE(own.title, QStringLiteral("دريافت وجه نقد"));
    }

    // The lines are joined by blanks, not line breaks, so the box itself has to wrap the text and
    // grow. The short prompt gives the height to compare with, and in both the buttons must stay
    // clear of the text.
    void longPromptGrowsTheWindow()
    {
        Seen shortOne;
        ask(QStringLiteral("اطلاعات ذخيره شد"), 0, QString(), {"Esc"}, shortOne);
        Seen longOne;
        QStringList lines;
        for (int i = 0; i < 8; ++i)
            lines << QStringLiteral("اين سطر %1 از يك پيام بلند است كه بايد در چند سطر نمايش داده شود.").arg(i + 1);
        ask(lines.join(QLatin1Char(' ')), 4, QString(), {"Esc"}, longOne);
        QVERIFY(longOne.height > shortOne.height);
        QVERIFY(shortOne.buttonsBelowText);
        QVERIFY(longOne.buttonsBelowText);
        QVERIFY(longOne.pictureCentred);
    }

    // A line of text is asked in an input box with the prompt, the proposal
    // typed in and the title (the program's when none is given). OK gives
    // the text, also an emptied one; Cancel gives nothing.
    void textQuestion_data()
    {
        // "emptied" and "cancelled" differ only in that "" is an empty string and QString() a null
        // one; textQuestion() relies on that difference to choose between OK and Cancel.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("typed"); // null: Cancel
        QTest::addColumn<QString>("shownTitle");
        QTest::newRow("typed") << "تغيير نام" << "نام تازه" << "تغيير نام";
        QTest::newRow("emptied") << "تغيير نام" << "" << "تغيير نام";
        QTest::newRow("cancelled") << "تغيير نام" << QString() << "تغيير نام";
        QTest::newRow("no title") << QString() << "12" << UiTexts::appTitle();
    }

    void textQuestion()
    {
        QFETCH(QString, title);
        QFETCH(QString, typed);
        QFETCH(QString, shownTitle);
        // Copied out while the input box is open, because it can no longer be asked once AskText
        // has returned.
        QString prompt, proposal, seenTitle;
        Drive::whenShown<QInputDialog>(
            [&](QInputDialog *box) {
                prompt = box->labelText();
                proposal = box->textValue();
                seenTitle = box->windowTitle();
                // isNull, not isEmpty: the emptied text must go through accept() and come back as
                // an answer.
                if (typed.isNull()) {
                    box->reject();
                    return;
                }
                box->setTextValue(typed);
                box->accept();
            },
            Drive::Look::Now);
        const std::optional<QString> answer =
            AskText(QStringLiteral("نام جديد را وارد نماييد"), QStringLiteral("نام كهنه"), title);
        QCOMPARE(prompt, QStringLiteral("نام جديد را وارد نماييد"));
        QCOMPARE(proposal, QStringLiteral("نام كهنه"));
        QCOMPARE(seenTitle, shownTitle);
        // An emptied text still has a value, so a caller can tell "make it blank" from "leave it
        // as it was".
        QCOMPARE(answer.has_value(), !typed.isNull());
        if (answer)
            QCOMPARE(*answer, typed);
    }
};

QTEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
