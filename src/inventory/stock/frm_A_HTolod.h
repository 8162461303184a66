#pragma once

#include "inventory/stock/NoteWindow.h"
#include "inventory/stock/engine/StockNotes.h"

#include <QHash>

class QLabel;
class QLineEdit;
class Z_Date;
class Z_Kala;

// The production note: consumed materials out, typed or taken from a
// production formula scaled by the produced quantity, one produced item in
// at their whole value. The engine checks the stock of every material,
// costs, writes and posts the note in one transaction.
class frm_A_HTolod : public NoteWindow
{
    Q_OBJECT
public:
    frm_A_HTolod(Database &db, qint64 noteId, QWidget *parent = nullptr);
    explicit frm_A_HTolod(qint64 noteId, QWidget *parent = nullptr);

    void cmdNew_Click();
    void cmdSave_Click();
    void cmdSabad_Click();
    bool S_Data();
    // Appends the lines of formula `code` for the produced quantity typed.
    void addFormulaLines(qint64 code);

    Z_Kala *produced() const { return m_item; }

protected:
    void loadDocument(qint64 id) override;
    void afterNewLine() override;
    void afterEditLine() override;
    void clearOwnFields() override;
    HeldByNote heldByNote() const override;

private:
    Z_Kala *m_item;
    QLabel *m_unit;
    // What the stored note takes out of each item (millionths).
    QHash<qint64, double> m_held;
};
