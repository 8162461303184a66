/*
 * Widens the columns of a QTableView to fit their headings and cells, and gives one elastic column
 * the width that is left. A keeper object, a child of the grid, turns signals of the header,
 * scroll bar and model and events of the grid into schedule(), which folds a burst of them into
 * one apply() on a later pass of the event loop. Widths are set in apply() alone: m_applying marks
 * its own resizes so that sectionResized() ignores them, while m_dragging picks out the user's,
 * which m_user remembers.
 */
#include "ui/GridColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace {

// Lives as a child of its grid and watches it, its model and its heading.
class GridColumnKeeper : public QObject
{
public:
    explicit GridColumnKeeper(QTableView *grid)
        : QObject(grid)
        , m_grid(grid)
    {
        // of() finds the keeper by this name. The class has no Q_OBJECT, so its type alone would
        // not tell it from the grid's other children.
        setObjectName(QStringLiteral("mvGridColumns"));
        QHeaderView *header = grid->horizontalHeader();
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        header->viewport()->installEventFilter(this);
        connect(header, &QHeaderView::sectionResized, this, &GridColumnKeeper::sectionResized);
        connect(header, &QHeaderView::sectionCountChanged, this, &GridColumnKeeper::schedule);
        // Cells are measured among the rows in view, so scrolling can bring in a wider one.
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &GridColumnKeeper::schedule);
        schedule();
    }

    static GridColumnKeeper *of(const QTableView *grid)
    {
        return grid ? grid->findChild<GridColumnKeeper *>(QStringLiteral("mvGridColumns"), Qt::FindDirectChildrenOnly)
                    : nullptr;
    }

    void setElastic(int column)
    {
        m_elastic = column;
        schedule();
    }

    void schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        // With the keeper as context the call is dropped if the grid dies first. A direct apply()
        // in the meantime clears m_pending, and the timer then does nothing.
        QTimer::singleShot(0, this, [this] {
            if (m_pending)
                apply();
        });
    }

    void apply()
    {
        m_pending = false;
        watchModel();
        QAbstractItemModel *model = m_grid->model();
        if (!model)
            return;
        QHeaderView *header = m_grid->horizontalHeader();
        const int count = header->count();
        // The setColumnWidth calls below emit sectionResized; without this flag each would
        // schedule another pass.
        m_applying = true;
        int others = 0;
        for (int c = 0; c < count; ++c) {
            if (m_grid->isColumnHidden(c) || !sizedByUs(header, c))
                continue;
            const auto user = m_user.constFind(key(c));
            if (user != m_user.cend()) {
                m_grid->setColumnWidth(c, *user);
            } else if (c != m_elastic) {
                // QTableView makes sizeHintForColumn protected; the base class has it public,
                // hence the cast.
                const int need =
                    qMax(GridHeadingWidth(m_grid, c), static_cast<QAbstractItemView *>(m_grid)->sizeHintForColumn(c));
                // Columns grow here but never shrink: at a need of 150 a width of 120 becomes 150,
                // while 200 stays.
                if (header->sectionSize(c) < need)
                    m_grid->setColumnWidth(c, need);
            }
            // Read after the width was set, so the sum holds final widths.
            if (c != m_elastic)
                others += header->sectionSize(c);
        }
        if (m_elastic >= 0 && m_elastic < count && !m_grid->isColumnHidden(m_elastic) && sizedByUs(header, m_elastic) &&
            !m_user.contains(key(m_elastic))) {
            // With a viewport of 600 and 450 taken by the others, the elastic column gets 150. If
            // they take 580, the 20 left is below a heading of 60, so it gets 60 and the grid
            // scrolls sideways.
            const int room = m_grid->viewport()->width() - others;
            m_grid->setColumnWidth(m_elastic, qMax(GridHeadingWidth(m_grid, m_elastic), room));
        }
        m_applying = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QHeaderView *header = m_grid->horizontalHeader();
        if (watched == header->viewport()) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // A press anywhere on the heading counts as a drag until the release; resizes in
                // between are taken as the user's.
                m_dragging = true;
                break;
            case QEvent::MouseButtonRelease:
                m_dragging = false;
                break;
            default:
                break;
            }
        } else if (watched == m_grid) {
            if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
                schedule();
        } else if (watched == m_grid->viewport()) {
            // A grid given a new model says so nowhere else.
            if (event->type() == QEvent::Resize || (event->type() == QEvent::Paint && m_grid->model() != m_model))
                schedule();
        }
        return false;
    }

private:
    // In the Stretch and ResizeToContents modes the header sets the width itself, so those columns
    // are left to it.
    static bool sizedByUs(const QHeaderView *header, int column)
    {
        const QHeaderView::ResizeMode mode = header->sectionResizeMode(column);
        return mode == QHeaderView::Interactive || mode == QHeaderView::Fixed;
    }

    QString key(int column) const
    {
        // By heading, so that a grid that changes its columns keeps each one's own.
        const QAbstractItemModel *model = m_grid->model();
        // The number keeps two columns with the same heading apart, such as "Sum#2" and "Sum#5".
        return (model ? model->headerData(column, Qt::Horizontal).toString() : QString()) + QLatin1Char('#') +
               QString::number(column);
    }

    void sectionResized(int column, int, int size)
    {
        if (m_applying)
            return;
        if (m_dragging) {
            // Nothing is scheduled here, so the other columns hold still under the mouse; the
            // elastic one adjusts at the next pass.
            m_user.insert(key(column), size);
            return;
        }
        schedule();
    }

    void watchModel()
    {
        QAbstractItemModel *model = m_grid->model();
        if (model == m_model)
            return;
        // Otherwise a replaced model that lives on would still trigger passes for this grid.
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, &GridColumnKeeper::schedule);
        connect(model, &QAbstractItemModel::layoutChanged, this, &GridColumnKeeper::schedule);
        connect(model, &QAbstractItemModel::rowsInserted, this, &GridColumnKeeper::schedule);
        connect(model, &QAbstractItemModel::columnsInserted, this, &GridColumnKeeper::schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &GridColumnKeeper::schedule);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &GridColumnKeeper::schedule);
    }

    QTableView *m_grid;
    // Becomes null when the model is destroyed, so watchModel() never disconnects from a dead
    // object.
    QPointer<QAbstractItemModel> m_model;
    QHash<QString, int> m_user;
    int m_elastic = -1;
    bool m_applying = false;
    bool m_dragging = false;
    bool m_pending = false;
};

} // namespace

void KeepGridColumnsReadable(QTableView *grid)
{
    if (grid && !GridColumnKeeper::of(grid))
        new GridColumnKeeper(grid);
}

void SetGridElasticColumn(QTableView *grid, int column)
{
    KeepGridColumnsReadable(grid);
    if (GridColumnKeeper *keeper = GridColumnKeeper::of(grid))
        keeper->setElastic(column);
}

void FitGridColumnsNow(QTableView *grid)
{
    if (GridColumnKeeper *keeper = GridColumnKeeper::of(grid))
        keeper->apply();
}

int GridHeadingWidth(const QTableView *grid, int column)
{
    return grid ? grid->horizontalHeader()->sectionSizeHint(column) : 0;
}

void ShowColumnsFromTheRight(QTableView *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    const int count = header->count();
    // Positions before v are already final, and each move shifts the rest, so the visual index is
    // asked anew every time. Four columns end up as 3, 2, 1, 0; a second call finds each in place
    // and changes nothing.
    for (int v = 0; v < count; ++v)
        header->moveSection(header->visualIndex(count - 1 - v), v);
}
