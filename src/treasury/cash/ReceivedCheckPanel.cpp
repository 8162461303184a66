/*
 * Builds the labels that show one received check, then fills them from its CH_VSMA row. `build`
 * has to run before `load`, because `load` writes through the label, caption and frame pointers
 * that `build` creates. `load` also copies the texts into the shared CheckPrintBuffer and keeps
 * the id, state, generation and amount for the window. The state then decides whether a second
 * query fills the receiver frame.
 */
#include "treasury/cash/ReceivedCheckPanel.h"

#include "core/Connections.h"
#include "core/DataAccess.h"
#include "treasury/cash/ReceivedCheckTexts.h"
#include "treasury/checks/CheckPrintState.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace T = ReceivedCheckText;

// Each frame takes one grid row and two columns, so a call with `row` 0 uses rows 0, 1 and 2 and
// answers 3.
int ReceivedCheckPanel::build(QWidget *owner, QGridLayout *grid, int row)
{
    // The labels exist before the frames, so a frame can pick them by index in whatever order it
    // shows them. Adding a label to a frame's layout makes the group box its parent.
    for (int i = 0; i < 9; ++i) {
        slbl[size_t(i)] = new QLabel(owner);
        slbl[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("Slbl"), i));
    }
    // Holds the captions of the latest frame only, since each call of `frame` clears it; the
    // receiver's captions must therefore be picked up right after its frame is built.
    QList<QLabel *> captions;
    // Column 0 is the right edge: each caption on the right of its value.
    const auto frame = [&](const QString &caption, const QList<std::pair<int, QString>> &items) {
        auto *box = new QGroupBox(caption, owner);
        auto *g = new QGridLayout(box);
        g->setColumnStretch(1, 1);
        int r = 0;
        captions.clear();
        for (const auto &[index, label] : items) {
            captions << new QLabel(label, box);
            g->addWidget(captions.last(), r, 0);
            g->addWidget(slbl[size_t(index)], r++, 1);
        }
        // `row` is captured by reference, so this increment moves the next frame down and also
        // yields the answer of `build`.
        grid->addWidget(box, row++, 0, 1, 2);
        return box;
    };
    frame(T::CheckFrame, {{0, T::AccountNumberLabel},
                          {1, T::BankBranchLabel},
                          {2, T::SerialLabel},
                          {3, T::AmountLabel},
                          {4, T::DateLabel}});
    QFont bold = slbl[3]->font();
    bold.setBold(true);
    slbl[3]->setFont(bold);
    // Screen order differs from label order here: label 6, the code, stands above label 5, the
    // name.
    frame(T::PayerFrame, {{6, T::AccountCodeLabel}, {5, T::AccountNameLabel}});
    receiver = frame(T::ReceiverFrame, {{7, T::AccountCodeLabel}, {8, T::AccountNameLabel}});
    receiverCaptions = {captions.value(0), captions.value(1)};
    // Stays hidden until `load` meets state 21 or 31, the two states with a receiver to show.
    receiver->hide();
    return row;
}

bool ReceivedCheckPanel::load(qint64 id)
{
    // A failed query and a missing row both leave before any member, label or buffer field is
    // touched.
    Recordset rs;
    if (!MDL_Open_Recordset(rs, FiscalConnection(),
                            QStringLiteral("SELECT ID_CV, Serial, Bank, Code_B, Price, Date_SR, Code_H, Name_H, "
                                           "Name_SF, BGN, ID_NC, Date_S FROM CH_VSMA WHERE ID_CV = ?"),
                            {id}) ||
        rs.isEof())
        return false;
    // The column numbers follow the SELECT list, so a column inserted there shifts the reads
    // below: 4 is Price, 9 BGN, 10 ID_NC and 11 Date_S.
    checkId = rs.value(0).toLongLong();
    amount = rs.value(4).toLongLong();
    generation = rs.value(9).toInt();
    state = rs.value(10).toInt();
    dateReceived = rs.value(11).toString();
    CheckPrintBuffer.DocNumber = QString::number(checkId);
    CheckPrintBuffer.Serial = rs.value(1).toString();
    CheckPrintBuffer.BankBranch = rs.value(2).toString();
    CheckPrintBuffer.AccountNumber = rs.value(3).toString();
    CheckPrintBuffer.Amount = QString::number(amount);
    CheckPrintBuffer.CheckDate = rs.value(5).toString();
    CheckPrintBuffer.Payee = rs.value(6).toString();
    CheckPrintBuffer.Memo = rs.value(7).toString();
    CheckPrintBuffer.AccountName = rs.value(8).toString();
    slbl[0]->setText(CheckPrintBuffer.AccountNumber);
    slbl[1]->setText(CheckPrintBuffer.BankBranch);
    slbl[2]->setText(CheckPrintBuffer.Serial);
    slbl[3]->setText(FormatAmount(amount));
    slbl[4]->setText(CheckPrintBuffer.CheckDate);
    // The slash appears only when there is a second name to put after it.
    slbl[5]->setText(CheckPrintBuffer.AccountName.isEmpty()
                         ? CheckPrintBuffer.Memo
                         : CheckPrintBuffer.Memo + QLatin1Char('/') + CheckPrintBuffer.AccountName);
    slbl[6]->setText(CheckPrintBuffer.Payee);
    // Where the check is now: the party that received it, or the bank.
    if (state == 21) {
        // The generation is matched as well as the check id, so vouchers of the same check under
        // another BGN are left out. The sub-heading is joined with LEFT JOIN, so a party without
        // one is still found.
        QVariant name, sf;
        const QVariant code = MDL_Find_DualData(
            FiscalConnection(),
            QStringLiteral("SELECT n.Code_H, n.Name_H, sf.Name_SF FROM K_Sanad h JOIN K_SSanad l ON l.ID_SK = h.ID_SK "
                           "JOIN H_Norek_Name n ON n.ID_H = l.ID_H LEFT JOIN H_Sarfasl_H sh ON sh.ID_SFH = l.ID_SFH "
                           "LEFT JOIN H_Sarfasl sf ON sf.ID_SF = sh.ID_SF "
                           "WHERE h.ID_CV = ? AND h.BGN = ? AND h.Noe_SK = 21 AND l.Bes = 0 ORDER BY l.ID_SSK"),
            {checkId, generation}, {&name, &sf});
        // Set again although `build` gave the same captions, because the branch for state 31
        // replaces them.
        receiverCaptions[0]->setText(T::AccountCodeLabel);
        receiverCaptions[1]->setText(T::AccountNameLabel);
        slbl[7]->setText(code.toString());
        slbl[8]->setText(name.toString() + QLatin1Char('/') + sf.toString());
        receiver->show();
    } else if (state == 31) {
        QVariant bank;
        const QVariant number = MDL_Find_DualData(
            FiscalConnection(),
            QStringLiteral("SELECT b.NNorek, b.Bank FROM K_Sanad h JOIN K_SSanad l ON l.ID_SK = h.ID_SK "
                           "JOIN CH_Bank b ON b.ID_B = l.ID_B WHERE h.ID_CV = ? AND h.BGN = ? AND h.Noe_SK = 31"),
            {checkId, generation}, {&bank});
        // A bank account: its number and its bank, captioned as such.
        receiverCaptions[0]->setText(T::AccountNumberLabel);
        receiverCaptions[1]->setText(T::BankNameLabel);
        slbl[7]->setText(number.toString());
        slbl[8]->setText(bank.toString());
        receiver->show();
    }
    return true;
}
