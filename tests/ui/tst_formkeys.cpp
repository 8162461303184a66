// Keyboard rules of every window: hot keys, Esc, F12, Enter, key filters and
// the focus highlight, driven offscreen on a window of the usual shape.

#include "support/ScriptedMessages.h"
#include "ui/EditMode.h"
#include "ui/FormKeys.h"
#include "ui/FormTestWindow.h"
#include "ui/UiTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

// Types `text` key by key, Persian digits included.
static void typeText(QWidget *widget, const QString &text)
{
    // asciiToKey knows only ASCII. A character such as U+06F1 is sent as Key_unknown, and the
    // event's text alone carries the digit, so a filter has to read the text and not the key.
    for (const QChar c : text) {
        const Qt::Key key = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

// The tests send keys to single widgets and read the outcome from the window's order list, which
// holds the names of the pressed buttons in sequence. A hot key's press may come after its key
// event, so those tests wait until IsHotkeyPending() is false before they look. Esc, F12 and Enter
// are checked straight after the key. Each test opens its own window, so order starts empty.
class TestFormKeys : public QObject
{
    Q_OBJECT

private:
    // A window shown, active, in edit mode when asked, focus in TxT_0.
    std::unique_ptr<FormTestWindow> openWindow(bool editMode)
    {
        auto w = std::make_unique<FormTestWindow>();
        w->show();
        QApplication::setActiveWindow(w.get());
        // QVERIFY expands to a plain return and cannot be used in a function with a result. A null
        // pointer reports the failure, and the callers check it with QVERIFY(w).
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        // Toggled only once the window is active, because entering edit mode puts the focus in
        // TxT_0 and the tests rely on finding it there.
        if (editMode)
            ToggleEditMode(w.get());
        return w;
    }

private slots:
    void hotkeys_data()
    {
        QTest::addColumn<bool>("editMode");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("hidden"); // button hidden as by the user's rights
        // The whole expected content of order, so an extra press fails a row just as a missing one
        // does; an empty list means no press at all.
        QTest::addColumn<QStringList>("pressed");

        QTest::newRow("Ctrl+N in browse mode") << false << int(Qt::Key_N) << QString() << QStringList{"cmdNew"};
        QTest::newRow("Ctrl+E in browse mode") << false << int(Qt::Key_E) << QString() << QStringList{"cmdEdit"};
        QTest::newRow("Ctrl+D in browse mode") << false << int(Qt::Key_D) << QString() << QStringList{"cmdDelete"};
        QTest::newRow("Ctrl+P") << false << int(Qt::Key_P) << QString() << QStringList{"cmdPrint"};
        QTest::newRow("Ctrl+F") << false << int(Qt::Key_F) << QString() << QStringList{"cmdFind"};
        QTest::newRow("Ctrl+S in browse mode: save disabled") << false << int(Qt::Key_S) << QString() << QStringList{};
        QTest::newRow("Ctrl+S in edit mode") << true << int(Qt::Key_S) << QString() << QStringList{"cmdSave"};
        QTest::newRow("Ctrl+N in edit mode: new disabled") << true << int(Qt::Key_N) << QString() << QStringList{};
        QTest::newRow("Ctrl+D on a hidden enabled delete")
            << false << int(Qt::Key_D) << QString("cmdDelete") << QStringList{};
        QTest::newRow("Ctrl+S on a hidden enabled save")
            << true << int(Qt::Key_S) << QString("cmdSave") << QStringList{};
        QTest::newRow("Ctrl+T: no such button") << false << int(Qt::Key_T) << QString() << QStringList{};
    }

    void hotkeys()
    {
        QFETCH(bool, editMode);
        QFETCH(int, key);
        QFETCH(QString, hidden);
        QFETCH(QStringList, pressed);
        auto w = openWindow(editMode);
        QVERIFY(w);
        // Hiding leaves the enabled flag as it was. In these rows the button would otherwise
        // answer its key, so being hidden is the only reason for the missing press.
        if (!hidden.isEmpty())
            w->button(hidden)->hide();
        // The key has to start from a widget that can hold the focus in the given mode: the grid
        // is locked while editing, so TxT_0 is used there.
        QWidget *focus = editMode ? static_cast<QWidget *>(w->box(0)) : FindControl(w.get(), "MSH");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key), Qt::ControlModifier);
        // Runs the event loop until the press is done or dropped. Without the wait, order could
        // still be empty, and the rows that expect no press would pass too early.
        QTRY_VERIFY(!IsHotkeyPending());
        QCOMPARE(w->order, pressed);
    }

    void shiftIsNoHotkey()
    {
        auto w = openWindow(true);
        QVERIFY(w);
        // Edit mode is chosen because plain Ctrl+S would press cmdSave there, which leaves Shift
        // as the only reason for the empty list.
        QTest::keyClick(w->box(0), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(!IsHotkeyPending());
        QVERIFY(w->order.isEmpty());
    }

    void twoHotkeysInQuickSuccession()
    {
        auto w = openWindow(false);
        QVERIFY(w);
        QWidget *grid = FindControl(w.get(), "MSH");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier);
        // Sent without waiting for the first hot key, so both may be pending together; neither may
        // be lost and their order must hold. It goes to the current focus widget because the first
        // key may already have moved the focus off the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(!IsHotkeyPending());
        QCOMPARE(w->order, (QStringList{"cmdPrint", "cmdFind"}));
    }

    // The field being left refuses its value: its check puts the focus back
    // (or elsewhere) and the save must not happen.
    void leaveCheckStopsTheHotkey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("focusAfterCheck"); // -1 keep, else the TxT index
        QTest::addColumn<int>("saves");
        // The -1 never reaches box(): the check returns early for any text other than "bad".
        QTest::newRow("value accepted") << "12" << -1 << 1;
        QTest::newRow("refused, focus kept") << "bad" << 0 << 0;
        QTest::newRow("refused, focus moved to another field") << "bad" << 2 << 0;
    }

    void leaveCheckStopsTheHotkey()
    {
        QFETCH(QString, typed);
        QFETCH(int, focusAfterCheck);
        QFETCH(int, saves);
        // Declared before the window, so it is destroyed after it and still catches a message
        // shown while the window is being taken down.
        ScriptedMessages messages;
        auto w = openWindow(true);
        QVERIFY(w);
        QLineEdit *field = w->box(0);
        // QLineEdit emits editingFinished when it loses the focus, so the hot key has to take the
        // focus off the field before it presses the button. That gives the check its chance to
        // refuse.
        connect(field, &QLineEdit::editingFinished, w.get(), [&] {
            if (field->text() != "bad")
                return;
            ShowMessage(QStringLiteral("كد نامعتبر است"), MessageType::Warning, QStringLiteral("اخطار"));
            // The focus is moved from inside the check. Index 0 returns it to the field itself and
            // index 2 sends it to another one; both have to count as a refusal.
            w->box(focusAfterCheck)->setFocus();
        });
        field->setFocus();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!IsHotkeyPending());
        // value() gives 0 for a name that was never entered, which is what the refused rows
        // expect.
        QCOMPARE(w->presses.value("cmdSave"), saves);
        // One warning per refusal also shows that the check did not run twice for one hot key.
        QCOMPARE(messages.count(), saves ? 0 : 1);
    }

    void escapeFollowsTheMode()
    {
        auto w = openWindow(false);
        QVERIFY(w);
        QWidget *grid = FindControl(w.get(), "MSH");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Escape);
        // The window has to survive this press, since the same one is used for the rest of the
        // test; the press is only recorded in order.
        QCOMPARE(w->order, QStringList{"cmdExit"});

        ToggleEditMode(w.get());
        QTest::keyClick(w->box(0), Qt::Key_Escape);
        QCOMPARE(w->order, (QStringList{"cmdExit", "cmdCancel"}));
        QVERIFY(w->isVisible());

        // A third Esc after switching back shows that the mode is looked up at each key and not
        // remembered from the first one.
        ToggleEditMode(w.get());
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(w->order.last(), QString("cmdExit"));
    }

    void f12ClosesOnlyWithExitEnabled()
    {
        auto w = openWindow(true);
        QVERIFY(w);
        // cmdExit is disabled in edit mode, and F12 respects that flag although it does not press
        // the button.
        QTest::keyClick(w->box(0), Qt::Key_F12);
        QVERIFY(w->isVisible());
        ToggleEditMode(w.get());
        QWidget *grid = FindControl(w.get(), "MSH");
        grid->setFocus();
        // The closing key carries Shift, so unlike with Ctrl+S an added Shift does not switch F12
        // off.
        QTest::keyClick(grid, Qt::Key_F12, Qt::ShiftModifier);
        QVERIFY(!w->isVisible());
        QVERIFY(w->order.isEmpty()); // closed, not by pressing cmdExit
    }

    void enterWalksTheFields()
    {
        auto w = openWindow(true);
        QVERIFY(w);
        QCOMPARE(QApplication::focusWidget(), w->box(0));
        // The walk follows the window's own field order and not the names: Combox_0 comes between
        // TxT_0 and TxT_1.
        const QStringList expected = {"Combox_0", "TxT_1", "TxT_2", "Z_Date_0", "CheBox_0"};
        for (const QString &name : expected) {
            // Each Enter goes to whichever widget the last one reached, so the loop stops at the
            // first wrong step.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // cmdSave is enabled during the walk, so this also shows that none of the five Enters
        // pressed it.
        QVERIFY(w->order.isEmpty());
    }

    // Enter on a focused button presses it once, in a window with or without
    // the form keys; a disabled button stays unpressed.
    void enterPressesTheFocusedButton()
    {
        auto w = openWindow(false);
        QVERIFY(w);
        QPushButton *find = w->button("cmdFind");
        find->setFocus();
        QTest::keyClick(find, Qt::Key_Return);
        // Qt has separate codes for the main key and the keypad key. Each must press once, so two
        // keys give two entries and not four.
        QTest::keyClick(find, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w->order, (QStringList{"cmdFind", "cmdFind"}));
        QPushButton *save = w->button("cmdSave");
        // cmdSave is disabled in browse mode and cannot take the focus, so the key is sent to it
        // directly and order must stay at two entries.
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        QCOMPARE(w->order.size(), 2);

        QDialog plain; // a window the form keys do not attach
        auto *button = new QPushButton(QStringLiteral("OK"), &plain);
        // With auto-default on, Qt's own button handling would press it on Enter, and a count of 1
        // would prove nothing about this program.
        button->setAutoDefault(false);
        int pressed = 0;
        QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
        plain.show();
        QApplication::setActiveWindow(&plain);
        QVERIFY(QTest::qWaitForWindowActive(&plain));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(pressed, 1);
    }

    // Enter in a field that keeps Enter for itself never reaches a default
    // button: a save is pressed only where the focus is.
    void enterInAFieldPressesNoDefaultButton()
    {
        auto w = openWindow(true);
        QVERIFY(w);
        // In edit mode cmdSave is enabled, so as the default button it would be pressed by an
        // Enter that got past the field.
        w->button("cmdSave")->setDefault(true);
        w->box(2)->setProperty("mvOwnEnter", true);
        w->box(2)->setFocus();
        QTest::keyClick(w->box(2), Qt::Key_Return);
        QVERIFY(w->order.isEmpty());
    }

    // Typed keys the filter does not take are dropped; pasted text is read
    // the same way (digits of every script, the marks of copied text) and
    // what the box does not take is kept and refused when the box is left.
    void codeBoxTakesDigits_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("pasted"); // what a paste of `typed` shows
        QTest::addColumn<bool>("refused");   // the pasted text, when the box is left
        // One text, two outcomes: typed, the letter, the minus and the space are dropped and 123
        // remains; pasted, all six characters stay and the box refuses to be left.
        QTest::newRow("letters, minus and space") << int(KeyFilter::Digits) << "1a2- 3"
                                                  << "123"
                                                  << "1a2- 3" << true;
        QTest::newRow("Persian digits") << int(KeyFilter::Digits) << "۱۲۰۹"
                                        << "1209"
                                        << "1209" << false;
        QTest::newRow("Arabic-Indic digits") << int(KeyFilter::Digits) << "٤٥0"
                                             << "450"
                                             << "450" << false;
        // The blanks and the direction marks U+200F and U+200E around the number are dropped
        // without a refusal, because they do not change what was meant.
        QTest::newRow("digits in marks and blanks") << int(KeyFilter::Digits) << " \u200F۱۲\u200E "
                                                    << "12"
                                                    << "12" << false;
        // The filter judges characters and not the form of a date: 1403/01-2. passes as typed, and
        // only the x makes the pasted text refused.
        QTest::newRow("date keeps / - .") << int(KeyFilter::Date) << "۱۴۰۳/۰۱-2.x"
                                          << "1403/01-2."
                                          << "1403/01-2.x" << true;
        // Dropping the comma from a pasted 12,5.5 would silently turn it into 125.5, a different
        // number. Typing shows the loss key by key, so there it is allowed.
        QTest::newRow("decimal keeps the point, not the comma") << int(KeyFilter::Decimal) << "12,5.۵"
                                                                << "125.5"
                                                                << "12,5.5" << true;
        QTest::newRow("decimal takes the Arabic point") << int(KeyFilter::Decimal) << "۱۲٫۵"
                                                        << "12.5"
                                                        << "12.5" << false;
    }

    void codeBoxTakesDigits()
    {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, pasted);
        QFETCH(bool, refused);
        auto w = openWindow(true);
        QVERIFY(w);
        SetKeyFilter(w->box(0), KeyFilter(filter));
        typeText(w->box(0), typed);
        QCOMPARE(w->box(0)->text(), shown);
        w->box(0)->clear();
        // insert() puts the text in without key events, so the key filter never sees the single
        // characters; the box was cleared first because insert() adds to what is there.
        w->box(0)->insert(typed);
        QCOMPARE(w->box(0)->text(), pasted);
        // Created only now, so the count covers nothing but the attempt to leave the box.
        ScriptedMessages messages;
        // Leaving the box triggers the check. A refusal must bring the focus back to TxT_0,
        // otherwise it stays in TxT_1.
        w->box(1)->setFocus(Qt::TabFocusReason);
        QCOMPARE(messages.count(), refused ? 1 : 0);
        QCOMPARE(messages.lastPrompt(), refused ? UiTexts::notANumber() : QString());
        QCOMPARE(QApplication::focusWidget(), refused ? w->box(0) : w->box(1));
        QCOMPARE(w->box(0)->text(), pasted); // nothing is changed silently
    }

    // A paste by Ctrl+V or by the box's menu is read whole before it goes
    // in: the marks around it take none of the box's length.
    void pasteIsReadWhole_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("Ctrl+V") << false;
        QTest::newRow("menu") << true;
    }
    void pasteIsReadWhole()
    {
        QFETCH(bool, menu);
        auto w = openWindow(true);
        QVERIFY(w);
        QLineEdit *box = w->box(0);
        SetKeyFilter(box, KeyFilter::Digits);
        // The clipboard text has 8 characters: a blank, a mark, four digits, a mark and a blank.
        // Cut to 4 before reading, it would keep only two digits; read first, it fits exactly as
        // 1234.
        box->setMaxLength(4);
        box->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral(" \u200F۱۲۳۴\u200F "));
        if (menu) {
            QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(box, &open);
            // The menu has to open without blocking, as the test goes on to look for it as the
            // active popup.
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(popup);
            const QList<QAction *> actions = popup->actions();
            // Matched by its beginning, because Qt may add the shortcut after the label. The match
            // relies on the untranslated English text.
            const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *a) {
                return a->text().startsWith(QLatin1String("&Paste"));
            });
            QVERIFY(paste != actions.cend());
            (*paste)->trigger();
            // trigger() runs the action but does not close the menu, and an open popup would get
            // in the way of what follows.
            popup->close();
        } else {
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(box->text(), QStringLiteral("1234"));
    }

    // A multi-line box drops what a line box drops, but keeps its line
    // breaks and tabs; one undo takes the paste back whole.
    void multiLineBoxDropsControlCharacters_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        // The length is given because a plain conversion would stop at the NUL and never deliver
        // the cd behind it.
        QTest::newRow("NUL") << QString::fromUtf8("ab\0cd", 5) << "abcd";
        QTest::newRow("marks around") << "\u200Fنام\u200E"
                                      << "نام";
        // Line break and tab are control characters as well, so the cleaning has to spare these
        // two while it drops U+0001.
        QTest::newRow("lines and tab") << "a\nb\tc\x01"
                                       << "a\nb\tc";
        // The non-joiner is invisible like the direction marks, but it belongs to Persian spelling
        // and has to stay inside the word.
        QTest::newRow("non-joiner") << "مي\u200Cرود"
                                    << "مي\u200Cرود";
    }
    void multiLineBoxDropsControlCharacters()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        auto w = openWindow(true);
        QVERIFY(w);
        auto *box = new QPlainTextEdit(w.get());
        SetTextBoxClean(box);
        box->show();
        // setPlainText() clears the undo history, so the paste is the only step that the later
        // Ctrl+Z can take back.
        box->setPlainText(QStringLiteral("x"));
        // The cursor stands at the start after setPlainText(); without this move the pasted text
        // would come before the x.
        box->moveCursor(QTextCursor::End);
        box->setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QStringLiteral("x") + kept);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QStringLiteral("x"));
    }

    // Enter that makes the choice in an open list is the list box's Enter
    // too: the window's next step runs at once.
    void enterInAnOpenListMovesOn()
    {
        auto w = openWindow(true);
        QVERIFY(w);
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("Combox_0"));
        // A known start: one Down from entry 0 leads to entry 1, which is checked at the end.
        combo->setCurrentIndex(0);
        combo->setFocus();
        combo->showPopup();
        QVERIFY(combo->view()->isVisible());
        // The keys go to the list's view and not to the combo box, as they do for a user while the
        // list is open.
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // The window's focus is where the step put it (the window itself may
        // become active again only later, with no window manager).
        QCOMPARE(w->focusWidget(), w->box(1));
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(!combo->view()->isVisible());
    }

    void keyFilterCodes_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("code");
        // The code left after the filter: unchanged when taken, translated for other scripts, 0
        // when the key is dropped.
        QTest::addColumn<int>("result");
        QTest::newRow("digit") << 0 << int('7') << int('7');
        QTest::newRow("letter") << 0 << int('a') << 0;
        QTest::newRow("minus") << 0 << int('-') << 0;
        QTest::newRow("space") << 0 << int(' ') << 0;
        QTest::newRow("Esc") << 0 << 27 << 0;
        // Backspace (8) and Enter (13) have to pass every filter's digit test, or the box could be
        // neither corrected nor left by key; Esc (27) is dropped.
        QTest::newRow("Backspace") << 0 << 8 << 8;
        QTest::newRow("Enter") << 0 << 13 << 13;
        // U+06F5 comes out as the ASCII 5, so the box ends up with plain digits whichever keyboard
        // layout is used.
        QTest::newRow("Persian five") << 0 << 0x06F5 << int('5');
        QTest::newRow("date slash") << 1 << int('/') << int('/');
        QTest::newRow("date minus") << 1 << int('-') << int('-');
        QTest::newRow("date point") << 1 << int('.') << int('.');
        QTest::newRow("decimal point") << 2 << int('.') << int('.');
        QTest::newRow("decimal comma") << 2 << int(',') << 0;
        QTest::newRow("decimal Arabic point") << 2 << 0x066B << int('.');
        QTest::newRow("digits Arabic point") << 0 << 0x066B << 0;
    }

    void keyFilterCodes()
    {
        QFETCH(int, filter);
        QFETCH(int, code);
        QFETCH(int, result);
        // The filters change their argument in place, so they work on a copy and the fetched code
        // stays as it was.
        int key = code;
        (filter == 0 ? KeyOnlyDigits : filter == 1 ? KeyOnlyDate : KeyOnlyDecimal)(key);
        QCOMPARE(key, result);
    }

    void focusedBoxIsPaleGreen()
    {
        auto w = openWindow(true);
        QVERIFY(w);
        QLineEdit *box = w->box(2);
        // The middle pixel shows the background only as long as no text reaches it, so the box is
        // left empty here.
        auto centre = [box] { return box->grab().toImage().pixelColor(box->width() / 2, box->height() / 2); };
        box->setFocus();
        QCOMPARE(centre(), QColor(245, 254, 211));
        QVERIFY(box->font().bold());
        // Moving on has to undo both parts of the highlight, the colour and the bold font.
        w->box(1)->setFocus();
        QCOMPARE(centre(), QColor(Qt::white));
        QVERIFY(!box->font().bold());
    }

    void focusSelectsTheWholeText()
    {
        auto w = openWindow(true);
        QVERIFY(w);
        // 300 characters are far more than the box can show, so a selection limited to the visible
        // part or to a fixed length would fail.
        w->box(1)->setText(QString(300, QLatin1Char('5')));
        w->box(1)->setFocus();
        QCOMPARE(w->box(1)->selectedText().size(), 300);
    }

    void backspaceGoesBackALevel()
    {
        auto w = openWindow(false);
        QVERIFY(w);
        auto *back = new QPushButton(w.get());
        back->setObjectName("cmdPer");
        // A child added to a window that is already visible stays hidden until it is shown, and a
        // hidden button does not answer its key.
        back->show();
        int backs = 0;
        connect(back, &QPushButton::clicked, [&] { ++backs; });
        // The inputs are locked in browse mode, so this one is opened by hand to let it take the
        // focus and the plain Backspace.
        w->box(0)->setEnabled(true);
        w->box(0)->setText("12");
        w->box(0)->setFocus();
        w->box(0)->end(false);                         // focus selected the whole text
        QTest::keyClick(w->box(0), Qt::Key_Backspace); // plain window: the box gets it
        QCOMPARE(backs, 0);
        QCOMPARE(w->box(0)->text(), QString("1"));
        // With Ctrl the key belongs to the window even from inside an input: cmdPer is pressed,
        // and the focus goes to the grid.
        QTest::keyClick(w->box(0), Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(backs, 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("MSH"));
        // The same key on a disabled button must do nothing, so the count stays at 1.
        back->setEnabled(false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(backs, 1);
    }
};

QTEST_MAIN(TestFormKeys)
#include "tst_formkeys.moc"
