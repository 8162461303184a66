#pragma once

#include "inventory/stock/HavaleLine.h"
#include "ui/FormBase.h"

class Database;
struct LoadedNote;
struct NoteResult;
struct StockNote;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class Z_Date;

// What the conversion note, the production note and the formula editor
// share: the line grid MSH over the lines model, with its three line
// buttons and the line dialog, the standard buttons, browse and edit mode,
// and Cancel. The window is built in browse mode (only New and Exit act).
// Its totals follow the model's linesChanged.
class NoteWindow : public FormBase
{
    Q_OBJECT
public:
    // `documentId` 0 opens in browse mode; `documentKind` (4, 5) is the
    // document kind the window holds in CurFaktorKind while open, 0 for none.
    NoteWindow(Database &db, HavaleMode mode, qint64 documentId, int documentKind, QWidget *parent);

    void cmdSNew_Click();
    void cmdSEdit_Click();
    void cmdSDelete_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

    QTableView *grid() const { return m_grid; }
    HavaleLineModel *lines() const { return m_lines; }
    bool lineDialogOpen() const { return m_lineDialogOpen; }
    bool saved() const { return m_saved; }
    QLineEdit *field(int index) const;

protected:
    void formLoad() override;
    void closeEvent(QCloseEvent *event) override;
    // Shows the stored document `id` (above 0) when the window opens.
    virtual void loadDocument(qint64 id) = 0;
    // The text boxes TxT_0.. of the given lengths and the date Z_Date_0;
    // the head: the number (TxT_0) and the date on the first row, then one
    // row per other box with its label.
    void makeFields(const QList<int> &lengths);
    QGridLayout *headLayout(const QString &numberLabel, const QList<QPair<int, QString>> &rows);
    static QHBoxLayout *buttonRow(const QList<QPushButton *> &buttons);
    // Reads note `id` of `kind` and shows its number, date and description;
    // found false (after saying so, or reporting the failure) otherwise.
    LoadedNote readNote(qint64 id, int kind, const QString &sender);
    // The grid anew with the note's lines.
    void showNoteLines(const LoadedNote &loaded);
    // A note whose voucher is permanent is only shown.
    void lockIfPermanent(const LoadedNote &loaded);
    // The rows of the grid, 0 when it shows none.
    int lineCount() const;
    // No lines, and the grid's columns as designed.
    void clearLines();
    // Ends the building: the inputs in `editOnly` start disabled, as do the
    // line buttons, the grid, Save and Cancel.
    void finishBuild(const QList<QWidget *> &editOnly);
    // After any change of the lines (the model's linesChanged).
    virtual void recomputeTotals() {}
    virtual void afterNewLine();
    virtual void afterEditLine();
    // Back to an empty window in browse mode (Cancel).
    virtual void resetWindow();
    // Empties what ClearForm does not know of the window (labels, kept ids).
    virtual void clearOwnFields() {}
    // New: edit mode, an empty window.
    void startNew();
    // Saves and posts `note` (the voucher asked first); afterwards the
    // window is in browse mode showing the saved lines. True after the
    // commit; a refusal is said and the window stays as it was.
    bool saveNote(const StockNote &note, const QString &sender);
    // What the stored note being edited takes out of an item.
    virtual HeldByNote heldByNote() const { return {}; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Says why a note's save or delete came back refused or failed.
    void reportRefusal(const NoteResult &result, const QString &sender);

    Database &m_db;
    HavaleMode m_mode;
    qint64 m_documentId;
    int m_documentKind;
    QList<QLineEdit *> m_txt;
    Z_Date *m_date = nullptr;
    HavaleLineModel *m_lines;
    QTableView *m_grid;
    QPushButton *m_new, *m_save, *m_cancel, *m_exit;
    QPushButton *m_lineNew, *m_lineEdit, *m_lineDelete;
    bool m_lineDialogOpen = false;
    // Opened from outside to show one document: Cancel closes until a line
    // is written.
    bool m_openedForEdit = false;
    bool m_saved = false;
};
