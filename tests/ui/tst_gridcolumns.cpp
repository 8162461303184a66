// Grids a person can read: no heading or amount cut, a column widened by
// hand stays so while the window refills, the voucher's description gives
// way so every column is in sight.

#include "ui/FormBase.h"
#include "ui/GridColumns.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window that sets narrow widths of its own, as windows sized in twips do,
// each time it fills its grid.
class NarrowGridWindow : public FormBase
{
public:
    NarrowGridWindow()
    {
        grid = new QTableWidget(this);
        grid->setObjectName(QStringLiteral("MSH"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        resize(700, 300);
        fill(QStringLiteral("500,000,000"));
    }

    void fill(const QString &amount)
    {
        grid->clear();
        grid->setColumnCount(4);
        grid->setRowCount(2);
        grid->setHorizontalHeaderLabels({QStringLiteral("رديف"), QStringLiteral("شرح آرتيكل"), QStringLiteral("بدهكار"),
                                         QStringLiteral("بستانكار")});
        for (int r = 0; r < 2; ++r) {
            grid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
            grid->setItem(r, 1, new QTableWidgetItem(QStringLiteral("پرداخت اجاره")));
            grid->setItem(r, 2, new QTableWidgetItem(amount));
            grid->setItem(r, 3, new QTableWidgetItem(QStringLiteral("0")));
        }
        for (int c = 0; c < 4; ++c)
            grid->setColumnWidth(c, 25);
    }

    QTableWidget *grid;
};

int textWidth(const QTableWidget *grid, int row, int column)
{
    return grid->fontMetrics().horizontalAdvance(grid->item(row, column)->text());
}

// A drag on the heading's edge as the user makes it: press, the section
// follows the mouse, release.
void dragColumn(QTableWidget *grid, int column, int width)
{
    QWidget *viewport = grid->horizontalHeader()->viewport();
    const QPointF at(1, 1);
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    grid->horizontalHeader()->resizeSection(column, width);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
}

} // namespace

class TstGridColumns : public QObject
{
    Q_OBJECT

private slots:
    void columnsReadWholeAndKeepTheUsersWidth()
    {
        NarrowGridWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.grid->columnWidth(2) > textWidth(w.grid, 0, 2));
        for (int c = 0; c < 4; ++c)
            QVERIFY2(w.grid->columnWidth(c) >= GridHeadingWidth(w.grid, c), qPrintable(QString::number(c)));

        // The user widens the description; a refill (a save) keeps it.
        dragColumn(w.grid, 1, 333);
        w.fill(QStringLiteral("7,000,000,000,000"));
        QTRY_COMPARE(w.grid->columnWidth(1), 333);
        QTRY_VERIFY(w.grid->columnWidth(2) > textWidth(w.grid, 0, 2));
        // Narrower by hand than the window would make it: the user's choice too.
        dragColumn(w.grid, 3, 30);
        w.fill(QStringLiteral("1"));
        QTRY_COMPARE(w.grid->columnWidth(3), 30);
    }

    void elasticColumnBringsEveryColumnInSight()
    {
        NarrowGridWindow w;
        w.grid->setColumnWidth(1, 2000); // a description sized for a wider screen
        SetGridElasticColumn(w.grid, 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto total = [&] {
            int sum = 0;
            for (int c = 0; c < 4; ++c)
                sum += w.grid->columnWidth(c);
            return sum;
        };
        QTRY_COMPARE(total(), w.grid->viewport()->width());
        QVERIFY(w.grid->columnWidth(2) > textWidth(w.grid, 0, 2));
        // A wider window gives the room to the description.
        const int before = w.grid->columnWidth(1);
        w.resize(w.width() + 200, w.height());
        QTRY_COMPARE(w.grid->columnWidth(1), before + 200);
    }
};

QTEST_MAIN(TstGridColumns)
#include "tst_gridcolumns.moc"
