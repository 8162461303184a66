/*
 * Record window for cash boxes, built on StandardRecordWindow. The constructor hands the base
 * class its list query, its fields and its Enter order, and the overrides load, check, save and
 * delete one row of K_Sandogh by id. m_accounts and m_headings run in parallel: entry i of both,
 * frame text i and column pair i all describe the same account pair, so their order must be
 * changed together.
 */
#include "treasury/cash/frmK_Sandogh.h"

#include "core/DataAccess.h"
#include "core/ErrorHandling.h"
#include "treasury/cash/CashTexts.h"
#include "treasury/cash/engine/CashBoxes.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Norek.h"
#include "ui/Z_Price.h"
#include "ui/Z_Sarfasl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace CashTexts;

frmK_Sandogh::frmK_Sandogh(QWidget *parent)
    : frmK_Sandogh(*PickerData::connection(), parent)
{
}

frmK_Sandogh::frmK_Sandogh(Database &db, QWidget *parent)
    : StandardRecordWindow(db, parent)
{
    setObjectName(QStringLiteral("frmK_Sandogh"));
    setWindowTitle(CashBoxCaption);
    const auto box = [this](int index, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(ControlArrayName(QStringLiteral("TxT"), index));
        b->setMaxLength(length);
        return b;
    };
    m_code = box(0, 5);
    SetKeyFilter(m_code, KeyFilter::Decimal);
    m_title = box(1, 50);
    m_cashier = box(2, 50);
    m_min = new Z_Price(this);
    m_min->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 0));
    m_max = new Z_Price(this);
    m_max->setObjectName(ControlArrayName(QStringLiteral("Z_Price"), 1));

    // The column entries follow the order of the SELECT. ID_SB comes first with width 0, so the
    // row carries its id without taking up room.
    setList(QStringLiteral("SELECT ID_SB, Code_SB, Onvan_SB, Name_SB FROM K_Sandogh ORDER BY ID_SB"),
            {{ColCode, 0}, {ColBoxCode, 1200}, {ColBoxTitle, 2500}, {ColCashier, 2500}});
    setFirstInput(m_code);

    const auto add = [this](QWidget *w, const QString &label, QWidget *extra = nullptr) { addField(w, label, extra); };
    add(m_code, BoxCodeLabel);
    add(m_title, BoxTitleLabel);
    add(m_cashier, CashierLabel);
    add(m_min, MinimumLabel);
    add(m_max, MaximumLabel);
    // Each pass adds one pair as a single field row, with the heading picker beside the account
    // picker. The lambda captures both pointers by value because they are locals of the loop; the
    // widgets belong to the form and stay alive.
    for (int i = 0; i < BoxPairCount; ++i) {
        auto *account = new Z_Norek(this);
        account->setObjectName(ControlArrayName(QStringLiteral("Z_Norek"), i));
        auto *heading = new Z_Sarfasl(this);
        heading->setObjectName(ControlArrayName(QStringLiteral("Z_Sarfasl"), i));
        connect(account, &Z_Norek::Change, heading, [account, heading] { heading->SetID_H(account->ID_H()); });
        m_accounts << account;
        m_headings << heading;
        add(account, BoxPairFrames[i], heading);
    }
    // Marks an edit whose own returnPressed handler moves the focus. An empty code or title holds
    // the focus, while an empty cashier lets it pass and is left to validate.
    m_code->setProperty("mvOwnEnter", true);
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        if (!m_code->text().isEmpty())
            m_title->setFocus();
    });
    m_title->setProperty("mvOwnEnter", true);
    connect(m_title, &QLineEdit::returnPressed, this, [this] {
        if (!m_title->text().isEmpty())
            m_cashier->setFocus();
    });
    m_cashier->setProperty("mvOwnEnter", true);
    connect(m_cashier, &QLineEdit::returnPressed, this, [this] { m_min->setFocus(); });
    connect(m_min, &Z_Price::KeyLost, this, [this] { m_max->setFocus(); });
    connect(m_max, &Z_Price::KeyLost, this, [this] { m_accounts[0]->setFocus(); });
    chainAccountPairs(m_accounts, m_headings);
    finishBuild();
}

// Loads one box into the controls. The five plain columns take positions 0 to 4 and pair i follows
// at 5 + 2i and 6 + 2i, so pair 1 is read from 7 and 8. Another plain column would shift these
// offsets. A failed read or missing row leaves the controls unchanged.
void frmK_Sandogh::L_Data(qint64 id)
{
    QStringList columns{QStringLiteral("Code_SB"), QStringLiteral("Onvan_SB"), QStringLiteral("Name_SB"),
                        QStringLiteral("Min_SB"), QStringLiteral("Max_SB")};
    for (int i = 0; i < BoxPairCount; ++i)
        columns << QLatin1String(CashBoxAccountColumn(i)) << QLatin1String(CashBoxSarfaslColumn(i));
    Recordset rs;
    // Column names cannot be bound as parameters, so they are put into the text from the fixed
    // helpers; the id is bound.
    if (!MDL_Open_Recordset(
            rs, db(),
            QStringLiteral("SELECT %1 FROM K_Sandogh WHERE ID_SB = ?").arg(columns.join(QStringLiteral(", "))), {id}) ||
        rs.isEof())
        return;
    for (int i = 0; i < BoxPairCount; ++i) {
        m_accounts[i]->SetID_H(rs.value(5 + 2 * i));
        // The heading picker gets its account before its own id, as the sub-heading belongs to
        // that account.
        m_headings[i]->SetID_H(rs.value(5 + 2 * i));
        m_headings[i]->SetID_SFH(rs.value(6 + 2 * i));
    }
    m_code->setText(QString::number(rs.value(0).toDouble()));
    m_title->setText(rs.value(1).toString());
    m_cashier->setText(rs.value(2).toString());
    m_min->SetPrice(double(rs.value(3).toLongLong()));
    m_max->SetPrice(double(rs.value(4).toLongLong()));
}

// Checks the three texts first, then the pairs in order, and stops at the first failure.
bool frmK_Sandogh::validate()
{
    if (!ValidateField(m_code, 0) || !ValidateField(m_title, 0) || !ValidateField(m_cashier, 0))
        return false;
    for (int i = 0; i < BoxPairCount; ++i) {
        if (!m_accounts[i]->MSG_Is_End_Sath(true))
            return false;
        // Set again before the check, so that it judges the account now shown in the account
        // picker.
        m_headings[i]->SetID_H(m_accounts[i]->ID_H());
        if (!m_headings[i]->MSG_Empty_ID_SF())
            return false;
    }
    return true;
}

// Packs the controls for SaveCashBox and turns its result into the answer the base window expects.
bool frmK_Sandogh::S_Data(qint64 id, qint64 *savedId)
{
    CashBoxInput b;
    b.id = id;
    b.code = m_code->text();
    b.title = m_title->text();
    b.cashier = m_cashier->text();
    b.minimum = m_min->amount();
    b.maximum = m_max->amount();
    for (int i = 0; i < BoxPairCount; ++i) {
        // An empty picker gives a null value, which toLongLong turns into 0.
        b.pairs[size_t(i)].ID_H = m_accounts[i]->ID_H().toLongLong();
        b.pairs[size_t(i)].ID_SFH = m_headings[i]->ID_SFH().toLongLong();
    }
    QString error;
    int bad = -1;
    const TreasurySaveResult saved = SaveCashBox(db(), b, savedId, &bad, &error);
    // This text is built for each result, also when bad is still -1, so the index is held within 0
    // to 2: -1 becomes 0 and 1 stays 1. Only the BadAccount answer uses it.
    const QString badPair =
        BoxPairFrames[qBound(0, bad, 2)] + QLatin1Char('\n') + LastLevelOnly + QLatin1Char('\n') + HeadingNeeded;
    // For a refused pair the answer also carries its account picker, or null when bad names no
    // pair.
    return answerSave(saved,
                      {{TreasurySaveResult::Saved, Answer::Done()},
                       {TreasurySaveResult::BadAccount,
                        Answer::Warning(badPair, bad >= 0 && bad < m_accounts.size() ? m_accounts[bad] : nullptr)},
                       {TreasurySaveResult::NotFound, Answer::NotFound()},
                       {TreasurySaveResult::Failed, Answer::DbFailure()},
                       {TreasurySaveResult::Invalid, Answer::FillAll(m_code)},
                       {TreasurySaveResult::NoBank, Answer::FillAll(m_code)}},
                      error);
}

// The outcome is decided in DeleteCashBox; this passes its result and error text on as the answer
// of the base window.
bool frmK_Sandogh::removeRow(qint64 id)
{
    QString error;
    const TreasuryDeleteResult deleted = DeleteCashBox(db(), id, &error);
    return answerDelete(deleted, error);
}
