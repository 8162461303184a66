/*
 * Picks a sub-heading among those linked to one ledger account. The same code can only be resolved
 * together with m_account, so SetID_H, or SetID_SFH with a known link, must bind an account before
 * codes give a result. Lookups store both the link id and the heading id; reading ID_SFH resolves
 * the link again from the code box. MSG_Empty_ID_SF judges the stored link id.
 */
#include "ui/Z_Sarfasl.h"

#include "ui/LaterTables.h"

#include "core/MessageService.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Texts.h"

#include <QLineEdit>

using PickerData::leadingNumber;

Z_Sarfasl::Z_Sarfasl(QWidget *parent)
    : PickerFrame(parent)
{
    setObjectName(QStringLiteral("Z_Sarfasl"));
    SetCaption(ZText::SarfaslCaption);
    codeBox()->setMaxLength(5);
    nameBox()->setReadOnly(false);
    nameBox()->setMaxLength(50);
}

void Z_Sarfasl::lookupTypedCode()
{
    lookupByCode(codeBox()->text());
}

bool Z_Sarfasl::accountBound() const
{
    return m_account.toLongLong() != 0;
}

void Z_Sarfasl::lookupByCode(const QString &code)
{
    nameBox()->clear();
    // Without an account a code has no meaning, so both ids become null and no query runs.
    if (!accountBound()) {
        m_idSfh = QVariant();
        m_idSf = QVariant();
        return;
    }
    const QVariantList row = PickerData::findRow(LaterSql::SarfaslLinkByCode, {m_account.toLongLong(), code});
    if (row.size() >= 3) {
        nameBox()->setText(row[0].toString());
        m_idSfh = row[1];
        m_idSf = row[2];
    } else {
        m_idSfh = QVariant();
        m_idSf = QVariant();
    }
}

void Z_Sarfasl::lookupById(qint64 id)
{
    nameBox()->clear();
    if (!accountBound()) {
        m_idSfh = QVariant();
        m_idSf = QVariant();
        return;
    }
    const QVariantList row = PickerData::findRow(LaterSql::SarfaslLinkById, {id});
    if (row.size() >= 4) {
        nameBox()->setText(row[0].toString());
        codeBox()->setText(row[1].toString());
        m_idSf = row[2];
        // The link's own row settles the account, so the binding follows the heading shown.
        m_account = row[3];
    } else {
        codeBox()->clear();
    }
}

QVariant Z_Sarfasl::ID_SFH()
{
    // Stays null when the code is empty or zero, no account is bound or no link matches. The
    // result also replaces m_idSfh, while the name and m_idSf are left alone.
    QVariant v;
    if (leadingNumber(codeBox()->text()) != 0 && accountBound()) {
        const QVariantList row =
            PickerData::findRow(LaterSql::SarfaslLinkByCode, {m_account.toLongLong(), codeBox()->text()});
        if (row.size() >= 2)
            v = row[1];
    }
    m_idSfh = v;
    return v;
}

void Z_Sarfasl::SetID_SFH(const QVariant &id)
{
    m_idSfh = id;
    if (PickerData::isEmptyValue(id)) {
        Claer();
        return;
    }
    // The account must be known before lookupById, which gives up while none is bound. This lets a
    // stored link be shown in a picker that had no account yet.
    m_account = PickerData::findValue(LaterSql::SarfaslLinkAccount, {id.toLongLong()});
    lookupById(id.toLongLong());
}

QString Z_Sarfasl::Code_SF() const
{
    return codeBox()->text();
}

void Z_Sarfasl::SetCode_SF(const QString &code)
{
    codeBox()->setText(code);
    if (leadingNumber(code) != 0)
        lookupByCode(code);
    else
        Claer();
}

void Z_Sarfasl::SetID_H(const QVariant &accountId)
{
    // Compared as numbers, so null and 0 count as the same account, as do 12 and "12". Binding the
    // same account again keeps the heading.
    if (m_account.toDouble() != accountId.toDouble()) {
        nameBox()->clear();
        m_idSfh = QVariant();
        m_idSf = QVariant();
    }
    m_account = accountId;
}

bool Z_Sarfasl::MSG_Empty_ID_SF()
{
    if (!accountBound())
        return true;
    const QVariant first = PickerData::findValue(LaterSql::SarfaslOfAccount, {m_account.toLongLong()});
    // Fails only if the account has at least one heading and none is stored. The stored id is used
    // as it is, so a lookup or a read of ID_SFH has to come first for a code changed in the box.
    if (first.toLongLong() != 0 && m_idSfh.toLongLong() == 0) {
        ShowMessage(ZText::SarfaslRequired, MessageType::Warning,
                    hostWindow() ? hostWindow()->windowTitle() : QString());
        codeBox()->setFocus();
        highlight(true);
        return false;
    }
    return true;
}

void Z_Sarfasl::Claer()
{
    // m_account is left as it is, so the picker stays bound and can take a new code at once.
    PickerFrame::Claer();
    m_idSfh = QVariant();
    m_idSf = QVariant();
}

void Z_Sarfasl::finder()
{
    // The list is opened for one account, so with none bound, or without the service, nothing
    // happens and finishFinder is not reached.
    if (!accountBound())
        return;
    const auto &open = Vouchers().PickSarfaslForAccount;
    if (!open)
        return;
    const SarfaslPick pick = open(hostWindow(), m_account.toLongLong());
    codeBox()->setText(pick.code);
    nameBox()->setText(pick.name);
    finishFinder();
}
