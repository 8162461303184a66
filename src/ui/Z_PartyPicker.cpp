/*
 * Resolves a person or sales agent, and the ledger accounts bound to it, using the table and
 * column names in PartyKind. There are two routes. The lookups read the view to fill the boxes and
 * the first account pair, while key() reads the inventory service or the table and fills the bound
 * accounts afresh. The second pair is filled by key() alone, so call it before reading boundH2 or
 * boundSFH2.
 */
#include "ui/Z_PartyPicker.h"

#include "core/DataAccess.h"
#include "ui/SelectionContext.h"

#include <QLineEdit>

Z_PartyPicker::Z_PartyPicker(const PartyKind &kind, QWidget *parent)
    : PickerFrame(parent)
    , m_kind(kind)
{
    SetCaption(kind.caption);
    // Person and agent codes have up to ten digits.
    codeBox()->setMaxLength(10);
}

void Z_PartyPicker::setAll(const QVariant &v)
{
    m_key = m_h = m_sfh = m_h2 = m_sfh2 = v;
}

void Z_PartyPicker::lookupByCode(qint64 code)
{
    nameBox()->clear();
    // Names from the kind are put into the statement text, and the code itself is bound to the
    // placeholder. The column order must match the row indexes below.
    const QVariantList row = PickerData::findRow(QStringLiteral("SELECT %1, %2, ID_H, ID_SFH FROM %3 WHERE %4 = ?")
                                                     .arg(QLatin1String(m_kind.nameCol), QLatin1String(m_kind.keyCol),
                                                          QLatin1String(m_kind.view), QLatin1String(m_kind.codeCol)),
                                                 {code});
    if (row.size() >= 4) {
        nameBox()->setText(row[0].toString());
        m_key = row[1];
        m_h = row[2];
        m_sfh = row[3];
    }
}

void Z_PartyPicker::lookupById(qint64 id)
{
    nameBox()->clear();
    const QVariantList row = PickerData::findRow(QStringLiteral("SELECT %1, %2, ID_H, ID_SFH FROM %3 WHERE %4 = ?")
                                                     .arg(QLatin1String(m_kind.nameCol), QLatin1String(m_kind.codeCol),
                                                          QLatin1String(m_kind.view), QLatin1String(m_kind.keyCol)),
                                                 {id});
    if (row.size() >= 4) {
        nameBox()->setText(row[0].toString());
        codeBox()->setText(row[1].toString());
        m_h = row[2];
        m_sfh = row[3];
    } else {
        codeBox()->clear();
    }
}

QVariant Z_PartyPicker::key()
{
    // Reset first, so that a missing or unknown code returns 0 and leaves no accounts of an
    // earlier party behind.
    setAll(0);
    const qint64 c = codeValue();
    if (c == 0)
        return m_key;
    // The module that keeps the parties resolves the code when it is there.
    const auto &find = m_kind.twoPairs ? Inventory().FindVizitorByCode : Inventory().FindPersonByCode;
    // When the service exists its answer is final: an empty ids list returns 0 without trying the
    // table.
    if (find) {
        QVariantList ids;
        const qint64 h = find(c, ids);
        // The list holds the key, ID_SFH, then the second pair, while the first ID_H is the return
        // value. QList::value gives a null variant for a missing index, so a short list is
        // accepted.
        if (!ids.isEmpty()) {
            m_key = ids.value(0);
            m_sfh = NullToEmpty(ids.value(1));
            if (m_kind.twoPairs) {
                m_h2 = NullToEmpty(ids.value(2));
                m_sfh2 = NullToEmpty(ids.value(3));
            }
            m_h = h > 0 ? QVariant(h) : QVariant(0);
        }
        return m_key;
    }
    const QString cols =
        m_kind.twoPairs ? QStringLiteral("ID_H, %1, ID_SFH, ID_H2, ID_SFH2") : QStringLiteral("ID_H, %1, ID_SFH");
    // The inner arg puts the key column into cols before cols becomes part of the statement. The
    // row is then ID_H, key, ID_SFH and, for two pairs, ID_H2 and ID_SFH2.
    const QVariantList row = PickerData::findRow(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(cols.arg(QLatin1String(m_kind.keyCol)), QLatin1String(m_kind.table), QLatin1String(m_kind.codeCol)),
        {c});
    if (row.size() >= 3) {
        m_key = row[1];
        m_sfh = row[2];
        if (m_kind.twoPairs && row.size() >= 5) {
            m_h2 = row[3];
            m_sfh2 = row[4];
        }
        // An account id that is not positive is stored as 0, so -1 or null both read as no
        // account.
        m_h = row[0].toLongLong() > 0 ? row[0] : QVariant(0);
    }
    return m_key;
}

void Z_PartyPicker::setKey(const QVariant &id)
{
    // lookupById refreshes the bound accounts but not m_key, so the id is stored here.
    m_key = id;
    if (PickerData::isEmptyValue(id))
        Claer();
    else
        lookupById(id.toLongLong());
}

void Z_PartyPicker::setCode(const QVariant &code)
{
    const qint64 c = putCode(code);
    if (c == 0)
        Claer();
    else
        lookupByCode(c);
}

void Z_PartyPicker::Claer()
{
    PickerFrame::Claer();
    // Clearing leaves null values, whereas noSelection leaves zeros.
    setAll(QVariant());
}

void Z_PartyPicker::noSelection()
{
    setAll(0);
}

void Z_PartyPicker::finder()
{
    // The kind's member pointer chooses which service function opens, so each kind must set
    // opener; applying a null member pointer is undefined.
    const auto &open = Inventory().*(m_kind.opener);
    if (!open)
        return;
    takeFinderAnswer(open(hostWindow(), true));
}
