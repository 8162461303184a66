/*
 * Resolves an inventory item from its code or its id and keeps the facts read with it for the
 * caller. A typed or set code goes through lookupByCode and a set id through lookupById; a row
 * found by either passes through takeFacts, and both end by raising Change. Reading ID_K queries
 * again by the code box, so the box text decides the id, not the stored m_key.
 */
#include "ui/Z_Kala.h"

#include "ui/LaterTables.h"

#include "core/PersianText.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Texts.h"

#include <QLineEdit>

Z_Kala::Z_Kala(QWidget *parent)
    : PickerFrame(parent)
{
    setObjectName(QStringLiteral("Z_Kala"));
    SetCaption(ZText::ItemCodeCaption);
    codeBox()->setMaxLength(ItemCodeBoxLength());
}

void Z_Kala::focusEntered()
{
    // The levels may have changed since the picker was made.
    codeBox()->setMaxLength(ItemCodeBoxLength());
}

void Z_Kala::takeFacts(const QVariantList &row)
{
    // columns 2 to 6: unit, stock, weight, units per pack, pack unit
    m_vahed = row[2].toString();
    m_mojodi = row[3];
    m_vazn = row[4];
    m_numJame = row[5];
    m_vahedJame = row[6].toString();
}

QString Z_Kala::typedCode() const
{
    return NormalizedInput(codeBox()->text());
}

void Z_Kala::lookupByCode()
{
    nameBox()->clear();
    const QVariantList row = PickerData::findRow(LaterSql::KalaByCode, {typedCode()});
    // takeFacts reads up to row[6], so a shorter or empty row counts as not found and the name box
    // stays empty.
    if (row.size() >= 7) {
        nameBox()->setText(row[0].toString());
        m_key = row[1];
        takeFacts(row);
    }
    emit Change();
}

void Z_Kala::lookupById(qint64 id)
{
    nameBox()->clear();
    const QVariantList row = PickerData::findRow(LaterSql::KalaById, {id});
    if (row.size() >= 7) {
        nameBox()->setText(row[0].toString());
        codeBox()->setText(row[1].toString());
        takeFacts(row);
    } else {
        codeBox()->clear();
    }
    emit Change();
}

QVariant Z_Kala::ID_K()
{
    // The number only tells whether there is a code; the query below takes the text.
    const qint64 c = codeValue();
    if (c == 0) {
        m_key = 0;
        return m_key;
    }
    m_key = PickerData::findValue(LaterSql::KalaIdOfCode, {typedCode()});
    // Raised on a plain read too, so a directly connected slot that reads ID_K would re-enter this
    // method.
    emit Change();
    return m_key;
}

void Z_Kala::SetID_K(const QVariant &id)
{
    // Stored here because lookupById does not write m_key; for an empty id Claer replaces it with
    // null.
    m_key = id;
    if (PickerData::isEmptyValue(id))
        Claer();
    else
        lookupById(id.toLongLong());
}

void Z_Kala::SetCode_K(const QVariant &code)
{
    const qint64 c = putCode(code);
    if (c == 0)
        Claer();
    else
        lookupByCode();
}

void Z_Kala::Claer()
{
    PickerFrame::Claer();
    m_key = QVariant();
    m_vahed.clear();
    m_mojodi = m_vazn = m_numJame = 0;
    m_vahedJame.clear();
}

void Z_Kala::enterPressed()
{
    if (codeBox()->text().size() == KalaCodeLen)
        emit KeyLost();
    else
        finder();
}

void Z_Kala::finder()
{
    // Only the code is taken from the selection, and the local id is dropped. Without the service,
    // or with a result other than -1, the box keeps its text, yet finishFinder still runs.
    if (const auto &select = Inventory().SelectKala) {
        QString code = codeBox()->text();
        QVariant id;
        if (select(hostWindow(), code, id, -1) == -1)
            codeBox()->setText(code);
    }
    finishFinder();
}
