// Where top-level windows appear: inside the screen's available area, however
// the window asked to be placed and however tall its layout came out.

#include "ui/FormBase.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QtTest>

// Sizes and limits are derived from the screen the test runs on, so the rows do not depend on one
// resolution.
class TestFormPlace : public QObject
{
    Q_OBJECT

private slots:
    void shownWindowLiesInsideTheScreen_data();
    void shownWindowLiesInsideTheScreen();
    void windowLargerThanTheScreenKeepsItsCornerInSight();

private:
    // The available area leaves out panels and task bars, so a window hidden behind one of them
    // counts as outside.
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

void TestFormPlace::shownWindowLiesInsideTheScreen_data()
{
    QTest::addColumn<int>("kind");        // 0 a form, 1 a main window skinned, 2 a form shown again after a move
    QTest::addColumn<int>("heightShare"); // of the available height, in percent
    // Used by kinds 1 and 2 only; the rows of kind 0 carry (-1, -1) as a filler.
    QTest::addColumn<QPoint>("askedFor");

    // A tall form placed above the centre ran off the top.
    QTest::newRow("tall form near the centre") << 0 << 95 << QPoint(-1, -1);
    QTest::newRow("small form near the centre") << 0 << 40 << QPoint(-1, -1);
    QTest::newRow("main window above the top") << 1 << 90 << QPoint(10, -43);
    QTest::newRow("main window past the right") << 1 << 50 << QPoint(5000, 20);
    QTest::newRow("form moved above the top") << 2 << 60 << QPoint(-30, -60);
}

void TestFormPlace::shownWindowLiesInsideTheScreen()
{
    QFETCH(int, kind);
    QFETCH(int, heightShare);
    QFETCH(QPoint, askedFor);
    // Multiplied before dividing, because 95 / 100 is 0 in whole numbers. An area 1000 high gives
    // 1000 * 95 / 100 = 950.
    const QSize size(area().width() / 2, area().height() * heightShare / 100);

    // Owns the window, so it is deleted even when a failed check leaves the slot early.
    std::unique_ptr<QWidget> window;
    if (kind == 1) {
        auto *main = new QMainWindow;
        main->resize(size);
        // This window never goes through ShowForm, so the skin is the only step that can make
        // show() bring it back inside.
        ApplyFormSkin(main, -1);
        main->move(askedFor);
        window.reset(main);
        main->show();
    } else {
        auto *form = new FormBase;
        form->setWindowTitle(QStringLiteral("پنجره"));
        form->resize(size);
        window.reset(form);
        if (kind == 2) {
            ShowForm(form, false);
            form->hide();
            form->move(askedFor);
            // A plain show() after the move: the position has to be corrected at every showing and
            // not just by ShowForm.
            form->show();
        } else {
            ShowForm(form, false);
        }
    }
    QVERIFY(window->isVisible());
    // The frame includes the title bar and borders, which geometry() would leave out.
    const QRect frame = window->frameGeometry();
    QVERIFY2(area().contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())
                                                    .arg(area().width())
                                                    .arg(area().height())));
}

void TestFormPlace::windowLargerThanTheScreenKeepsItsCornerInSight()
{
    QWidget window;
    // It is 200 wider and 100 higher than the area and cannot fit, so only the top left corner can
    // be held inside.
    window.resize(area().width() + 200, area().height() + 100);
    window.move(area().topLeft() - QPoint(40, 60));
    KeepInsideScreen(&window);
    QCOMPARE(window.frameGeometry().topLeft(), area().topLeft());
}

QTEST_MAIN(TestFormPlace)
#include "tst_formplace.moc"
