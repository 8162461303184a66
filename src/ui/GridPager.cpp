/*
 * Calls the page reader when the table's scroll bar or current row reaches the end, with m_reading
 * keeping signals raised by a page being appended from starting another.
 */
#include "ui/GridPager.h"

#include <QScrollBar>
#include <QTableWidget>

GridPager::GridPager(QTableWidget *grid, std::function<bool()> more)
    : QObject(grid)
    , m_grid(grid)
    , m_read(std::move(more))
{
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { nearEnd(); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row == m_grid->rowCount() - 1)
            readMore();
    });
}

bool GridPager::readMore()
{
    if (!m_more || m_reading)
        return false;
    m_reading = true;
    m_more = m_read();
    m_reading = false;
    return true;
}

void GridPager::readAll()
{
    // Ends once m_read answers false; during a page read it returns at once.
    while (readMore()) {
    }
}

void GridPager::nearEnd()
{
    const QScrollBar *bar = m_grid->verticalScrollBar();
    if (bar->value() >= bar->maximum())
        readMore();
}
