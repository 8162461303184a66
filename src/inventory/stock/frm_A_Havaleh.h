#pragma once

#include "inventory/stock/NoteWindow.h"
#include "inventory/stock/engine/StockNotes.h"

class QLabel;
class QLineEdit;
class Z_Date;

// The conversion note: one raw material out (its whole quantity, the waste
// included), products in, the raw material's weight converted equal to the
// products' weight. The engine checks, costs, writes and posts the note in
// one transaction; the window gathers it and says what came back.
class frm_A_Havaleh : public NoteWindow
{
    Q_OBJECT
public:
    // `noteId` 0 opens for a new note (browse mode until New).
    frm_A_Havaleh(Database &db, qint64 noteId, QWidget *parent = nullptr);
    explicit frm_A_Havaleh(qint64 noteId, QWidget *parent = nullptr);

    void cmdNew_Click();
    void cmdSave_Click();
    // Writes and posts the note on screen; true after the commit.
    bool S_Data();
    void CmdFindB_Click();

    // The raw material as the last look-up left it.
    qint64 rawItemId() const { return m_rawId; }

protected:
    void loadDocument(qint64 id) override;
    void recomputeTotals() override;
    void afterNewLine() override;
    void clearOwnFields() override;

private:
    void lookUpRaw();
    void recomputeRawWeight();
    StockNote gathered() const;

    qint64 m_rawId = 0;
    double m_rawWeight = 0;
    QLineEdit *m_rawName;
    QLabel *m_unit, *m_wasteUnit;
    QLineEdit *m_bed, *m_bes;
};
