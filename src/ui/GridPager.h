#pragma once

#include <QObject>
#include <functional>

class QTableWidget;

// Reads a long list into a table a page at a time: the window shows its
// first page at once and `more` appends the next one when the view is
// scrolled to its end or the current row reaches the last row.
//
// `more` appends one page to the grid and answers whether rows may remain
// (false also when reading failed, which it reports itself).
class GridPager : public QObject
{
public:
    // Rows of a page.
    static constexpr int PageRows = 256;

    GridPager(QTableWidget *grid, std::function<bool()> more);

    // After the window has read its first page: whether rows may remain.
    void restart(bool more) { m_more = more; }
    bool hasMore() const { return m_more; }
    // Appends the next page; false when nothing remains.
    bool readMore();
    // Appends every remaining page (a print of the whole list).
    void readAll();

private:
    void nearEnd();

    QTableWidget *m_grid;
    std::function<bool()> m_read;
    bool m_more = false;
    bool m_reading = false;
};
