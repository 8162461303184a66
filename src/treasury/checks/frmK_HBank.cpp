/*
 * Edits one bank account through the hooks that StandardRecordWindow leaves to its record windows.
 * The constructor builds the fields, the list query and the Enter order; L_Data reads one K_Bank
 * row into the fields, validate checks them, and S_Data packs them into a BankAccountInput for
 * SaveBankAccount. m_accounts and m_headings run in parallel: index i is the same pair in both
 * lists, in the column names and in BankPairFrames. A heading depends on its account, so wherever
 * both are set the account goes first.
 */
#include "treasury/checks/frmK_HBank.h"

#include "core/Actions.h"
#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "treasury/checks/TreasuryTexts.h"
#include "treasury/checks/engine/Banks.h"
#include "ui/ComboFill.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Sarfasl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace TreasuryTexts;

frmK_HBank::frmK_HBank(QWidget *parent)
    : frmK_HBank(*PickerData::connection(), parent)
{
}

frmK_HBank::frmK_HBank(Database &db, QWidget *parent)
    : StandardRecordWindow(db, parent)
{
    setObjectName(QStringLiteral("frmK_HBank"));
    setWindowTitle(BankAccountsCaption);
    const auto box = [this](int index, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(length);
        return b;
    };
    m_number = box(0, 13);
    SetKeyFilter(m_number, KeyFilter::Decimal);
    m_branch = box(1, 50);
    m_tel = box(2, 12);
    SetKeyFilter(m_tel, KeyFilter::Digits);
    m_address = box(3, 100);
    m_bank = new QComboBox(this);
    m_bank->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    m_bank->setEditable(false);
    m_findBank = new QPushButton(FindButton, this);
    m_findBank->setObjectName(ControlArrayName(QStringLiteral("CmdFindB"), 0));
    m_findBank->setAutoDefault(false);

    // The list selects from CH_Bank while L_Data reads from K_Bank; ID_B is the key in both
    // queries.
    setList(QStringLiteral("SELECT ID_B, NNorek, Bank, Tel, Code_H FROM CH_Bank ORDER BY ID_B"),
            {{ColCode, 0}, {ColAccountNumber, 1200}, {ColBankName, 2500}, {ColTel, 1200}, {ColAccountCode, 1300}});
    setFirstInput(m_number);

    const auto add = [this](QWidget *w, const QString &label, QWidget *extra = nullptr) { addField(w, label, extra); };
    add(m_number, AccountNumberLabel);
    add(m_bank, BankNameLabel, m_findBank);
    add(m_branch, BranchLabel);
    add(m_tel, TelLabel);
    add(m_address, AddressLabel);
    for (int i = 0; i < BankPairCount; ++i) {
        auto *account = new Z_Norek(this);
        account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), i));
        auto *heading = new Z_Sarfasl(this);
        heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), i));
        // The heading follows its account at once. Both pointers are captured by value because
        // they are locals of the loop, and the heading is the context object, so the connection
        // ends with it.
        connect(account, &Z_Norek::Change, heading, [account, heading] { heading->SetID_H(account->ID_H()); });
        m_accounts << account;
        m_headings << heading;
        add(account, BankPairFrames[i], heading);
    }

    connect(m_findBank, &QPushButton::clicked, this, &frmK_HBank::findBanks);
    // Enter walks the account as the user fills it in.
    OnEnter(m_number, [this] {
        // With an empty number Enter does nothing, so the focus stays here until something is
        // typed.
        if (!m_number->text().isEmpty()) {
            m_bank->setFocus();
            m_bank->showPopup();
        }
    });
    // activated fires only on the user's own choice, not on setCurrentIndex, so refilling the list
    // in fillBanks doesn't move the focus.
    connect(m_bank, qOverload<int>(&QComboBox::activated), this, [this] { m_branch->setFocus(); });
    OnEnter(m_bank, [this] { m_branch->setFocus(); });
    OnEnter(m_branch, [this] {
        if (!m_branch->text().isEmpty())
            m_tel->setFocus();
    });
    OnEnter(m_tel, [this] { m_address->setFocus(); });
    OnEnter(m_address, [this] { m_accounts[0]->setFocus(); });
    chainAccountPairs(m_accounts, m_headings);
    finishBuild();
}

void frmK_HBank::formLoad()
{
    // The banks go in before the base load runs, so the list already has its entries by then.
    fillBanks();
    StandardRecordWindow::formLoad();
}

void frmK_HBank::fillBanks()
{
    MDL_Fill_Combox(m_bank, db(), 0, 2);
    // A QComboBox filled from empty selects its first entry by itself. Clearing that lets validate
    // tell "not chosen" from a real choice.
    m_bank->setCurrentIndex(-1);
}

void frmK_HBank::findBanks()
{
    // The bank names window, modal; afterwards the list is filled again and
    // the user chooses again.
    if (ActionOpener open = FindOpener(QStringLiteral("frmK_TBank")))
        open(this, true, 0);
    // This also drops the bank chosen before, even when no opener was found.
    fillBanks();
}

void frmK_HBank::L_Data(qint64 id)
{
    // Five fixed columns take positions 0 to 4 and the pairs follow, two columns each: pair i is
    // read at 5 + 2i and 6 + 2i, so pair 2 is at 9 and 10. A column added before the pairs shifts
    // all these indexes.
    QStringList columns{QStringLiteral("NNorek"), QStringLiteral("ID_TB"), QStringLiteral("Shobe"),
                        QStringLiteral("Tel"), QStringLiteral("Add_B")};
    for (int i = 0; i < BankPairCount; ++i)
        columns << QLatin1String(BankAccountColumn(i)) << QLatin1String(BankSarfaslColumn(i));
    Recordset rs;
    // A failed query or a missing row returns before any field is touched, so the fields keep what
    // they showed.
    if (!MDL_Open_Recordset(
            rs, db(), QStringLiteral("SELECT %1 FROM K_Bank WHERE ID_B = ?").arg(columns.join(QStringLiteral(", "))),
            {id}) ||
        rs.isEof())
        return;
    for (int i = 0; i < BankPairCount; ++i) {
        m_accounts[i]->SetID_H(rs.value(5 + 2 * i));
        // The heading gets its account here directly, without relying on the account's Change
        // signal, and before its own id is set.
        m_headings[i]->SetID_H(rs.value(5 + 2 * i));
        m_headings[i]->SetID_SFH(rs.value(6 + 2 * i));
    }
    if (!SelectComboId(m_bank, rs.value(1))) {
        // A bank added elsewhere since the list was filled.
        fillBanks();
        // Selecting again has to come after fillBanks, which leaves nothing chosen.
        SelectComboId(m_bank, rs.value(1));
    }
    m_number->setText(rs.value(0).toString());
    m_branch->setText(rs.value(2).toString());
    m_tel->setText(rs.value(3).toString());
    m_address->setText(rs.value(4).toString());
}

bool frmK_HBank::validate()
{
    // The checks run in field order and stop at the first failure. Telephone and address are not
    // checked here.
    if (!ValidateField(m_number, 0))
        return false;
    // An entry that carries no valid id counts as no choice, just like index -1.
    if (m_bank->currentIndex() < 0 || !ComboId(m_bank).isValid()) {
        ShowMessage(CoreTexts::FillAllFields, MessageType::Warning, windowTitle());
        m_bank->setFocus();
        return false;
    }
    if (!ValidateField(m_branch, 0))
        return false;
    // Only the pairs before BankMemorandum are required here. The later ones are not checked, yet
    // S_Data passes them on with the rest.
    for (int i = 0; i < BankMemorandum; ++i) {
        if (!m_accounts[i]->MSG_Is_End_Sath(true))
            return false;
        // The heading is tied to the account as it stands now, so that its own check is made
        // against the right account.
        m_headings[i]->SetID_H(m_accounts[i]->ID_H());
        if (!m_headings[i]->MSG_Empty_ID_SF())
            return false;
    }
    return true;
}

bool frmK_HBank::S_Data(qint64 id, qint64 *savedId)
{
    BankAccountInput a;
    a.id = id;
    a.number = m_number->text();
    a.bankId = ComboId(m_bank).toLongLong();
    a.branch = m_branch->text();
    a.tel = m_tel->text();
    a.address = m_address->text();
    for (int i = 0; i < BankPairCount; ++i) {
        // An id that was not set converts to 0, so an empty pair reaches the engine as zeros.
        a.pairs[size_t(i)].ID_H = m_accounts[i]->ID_H().toLongLong();
        a.pairs[size_t(i)].ID_SFH = m_headings[i]->ID_SFH().toLongLong();
    }
    QString error;
    int bad = -1;
    const TreasurySaveResult saved = SaveBankAccount(db(), a, savedId, &bad, &error);
    // This text is built whatever the result, so bad may still be -1 here. The clamp turns -1 into
    // 0 to keep the index valid; the text is shown only for BadAccount.
    const QString badPair =
        BankPairFrames[qBound(0, bad, 3)] + QLatin1Char('\n') + LastLevelOnly + QLatin1Char('\n') + HeadingNeeded;
    // Each result is paired with its answer. For BadAccount the account widget is passed only when
    // bad is a real index, otherwise null.
    return answerSave(saved,
                      {{TreasurySaveResult::Saved, Answer::Done()},
                       {TreasurySaveResult::Invalid, Answer::FillAll(m_bank)},
                       {TreasurySaveResult::NoBank, Answer::FillAll(m_bank)},
                       {TreasurySaveResult::BadAccount,
                        Answer::Warning(badPair, bad >= 0 && bad < m_accounts.size() ? m_accounts[bad] : nullptr)},
                       {TreasurySaveResult::NotFound, Answer::NotFound()},
                       {TreasurySaveResult::Failed, Answer::DbFailure()}},
                      error);
}

bool frmK_HBank::removeRow(qint64 id)
{
    QString error;
    const TreasuryDeleteResult deleted = DeleteBankAccount(db(), id, &error);
    return answerDelete(deleted, error);
}
