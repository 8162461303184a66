#pragma once

#include "ledger/vouchers/engine/Vouchers.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class QTableView;

// One line of the voucher window's grid as the line dialog fills it and the
// window's line model holds it. Passed by value: the dialog gets the model
// and the row it edits, nothing is shared through globals. A line without an
// account (ID_H 0) is a blank row that the save skips.
struct SabtLine
{
    qint64 ID_H = 0;
    QString Code_H;
    QString Name_Kol;
    QString Sharh;
    qint64 Bed = 0;
    qint64 Bes = 0;
    qint64 ID_SFH = 0;
    QString Code_SF;
    qint64 ID_Pr = 0;
    qint64 ID_Hz = 0;
    qint64 Code_Pr = 0;
    qint64 Code_Hz = 0;
    int Source = SourceLedger;
    qint64 ID_SA = 0;
    qint64 Mach = 0; // matching group; 0: not matched
    // The line was edited: the next save dissolves its matching group.
    bool dissolveMatch = false;

    bool isLine() const { return ID_H > 0; }
    VoucherLine toVoucherLine() const;
};

// The line grid of the voucher window (MSH): one row per line, sixteen
// columns. Ids read "0" when not set, a project or cost centre that is not
// set leaves its code empty; column 15 holds the matching group, with "X"
// before it for a line whose matching the next save dissolves.
namespace SanadGrid {
enum Column {
    Row = 0,
    CodeH = 1,
    CodeSF = 2,
    NameKol = 3,
    Sharh = 4,
    Bed = 5,
    Bes = 6,
    IdH = 7,
    IdSFH = 8,
    IdPr = 9,
    IdHz = 10,
    Source = 11,
    CodePr = 12,
    CodeHz = 13,
    IdSA = 14,
    Mach = 15,
    ColumnCount = 16
};

// The widths (twips; 0 hides the column) the grid takes at each load.
void Setup(QTableView *grid);
// The number a cell shows ("1,250" reads 1250; empty and letters read 0).
qint64 NumberOf(const QString &text);
} // namespace SanadGrid

// The voucher window's lines, in the columns of SanadGrid. Row numbers are
// always 1..n. Every change of the lines the save writes (a line written,
// inserted or removed) is announced once by linesChanged, for the window's
// totals and its changed-lines mark; a load (setLines, clear) and a blank row
// are not.
class SabtLineModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SabtLineModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Writes `line` over row `editRow`, or as a new last row for -1 (or a
    // row that is not there); returns the row written.
    int put(const SabtLine &line, int editRow = -1);
    // `line` as a new row `row`; the rows from there move down.
    void insertLine(int row, const SabtLine &line);
    void insertBlank(int row);
    void removeLine(int row);
    SabtLine line(int row) const { return m_lines.value(row); }
    bool isLine(int row) const { return line(row).isLine(); }
    bool hasLines() const;

    QList<SabtLine> lines() const { return m_lines; }
    // Every row for the save, blank rows included (the save skips them).
    QList<VoucherLine> voucherLines() const;
    void setLines(const QList<SabtLine> &lines);
    void clear() { setLines({}); }

    qint64 totalDebit() const;
    qint64 totalCredit() const;

signals:
    void linesChanged();

private:
    void insertAt(int row, const SabtLine &line);

    QList<SabtLine> m_lines;
};
