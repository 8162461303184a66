#pragma once

#include "ui/FormBase.h"
#include "ui/RecordAnswers.h"

#include <QList>
#include <QStringList>

class Database;
class QGridLayout;
class QLineEdit;
class Z_Norek;
class Z_Sarfasl;
class QPushButton;
class QTableWidget;

// The standard record window: a grid `MSH` listing every row, the input
// controls showing the current one (`Cur_ID`), and the six buttons cmdNew,
// cmdEdit, cmdDelete, cmdSave, cmdCancel, cmdExit. Browse state lets the
// user move in the grid and shows the row under the cursor; edit state
// (after New or Edit) enables the inputs, Save and Cancel. A member says
// what to list and which input comes first (setList, setFirstInput), how
// to load a row, how to validate and write it, what code to propose for a
// new one and how to delete; the protocol is here, once.
class StandardRecordWindow : public FormBase
{
    Q_OBJECT
public:
    StandardRecordWindow(Database &db, QWidget *parent = nullptr);

    // Reloads the list and shows its first row (or clears the inputs).
    void SMA();
    qint64 Cur_ID() const { return m_curId; }
    bool isEditing() const { return m_editing; }
    QTableWidget *grid() const { return m_grid; }

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

protected:
    struct Column
    {
        QString header;
        int width; // twips as designed; 0 hides the column
    };
    // The list: a statement whose first column is the key, the other
    // columns shown after it; and the grid columns after the running number
    // (the key's column first).
    void setList(const QString &sql, const QList<Column> &columns);
    // The input that gets the focus when editing begins; its text names the
    // row in the delete question.
    void setFirstInput(QLineEdit *box);
    // Fills the inputs from the row `id`.
    virtual void L_Data(qint64 id) = 0;
    // Checks the inputs before a write (shows its own message).
    virtual bool validate() { return true; }
    // Writes the inputs as row `id` (0: new); true when stored. Tells a
    // refusal (answerSave); `savedId` receives the key.
    virtual bool S_Data(qint64 id, qint64 *savedId) = 0;
    // Fills the proposed code of a new row after the inputs were cleared.
    virtual void proposeCode() {}
    // Runs after a successful write, before the list reloads.
    virtual void afterSave() {}
    // Deletes row `id` (asked already); true when it went. Tells a refusal
    // (answerDelete).
    virtual bool removeRow(qint64 id) = 0;
    // The engine's answer to the save or the delete, told by its row.
    template <typename Result>
    bool answerSave(Result result, const QList<RecordAnswerRow<Result>> &rows, const QString &error)
    {
        return AnswerRecord(this, result, rows, error, SaveSender);
    }
    template <typename Result>
    bool answerDelete(Result result, const QString &error,
                      const QList<RecordAnswerRow<Result>> &rows = DeleteAnswers<Result>())
    {
        return AnswerRecord(this, result, rows, error, DeleteSender);
    }

    void formLoad() override;
    // The inputs go here: label and control per row, as the member likes.
    QGridLayout *fields() const { return m_fields; }
    // One input row: its label, right beside it the box (over the room of
    // the second box when there is none), then the second box.
    void addField(QWidget *box, const QString &label, QWidget *second = nullptr);
    Database &db() const { return m_db; }
    // Turns off inputs and Save/Cancel: the browse state the window is
    // built in. Members call it at the end of their constructor.
    void finishBuild();
    // Enter through account and sub-heading pairs: each account on to its
    // sub-heading (which takes the account), each sub-heading on to the next
    // pair's account, the last one to the save button.
    void chainAccountPairs(const QList<Z_Norek *> &accounts, const QList<Z_Sarfasl *> &headings);

private:
    void showRow(int row);

    Database &m_db;
    QString m_listSql;
    QList<Column> m_listColumns;
    QLineEdit *m_firstInput = nullptr;
    qint64 m_curId = 0;
    bool m_editing = false;
    QGridLayout *m_fields;
    int m_fieldRows = 0;
    QTableWidget *m_grid;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
