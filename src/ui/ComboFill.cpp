/*
 * Fills combo boxes from database rows and moves their choice by row id, not by text. Row entries
 * carry their id as item data and the other functions read or match that data, so the list must be
 * filled before a search can choose anything in it.
 */
#include "ui/ComboFill.h"

#include "core/CoreTexts.h"
#include "core/Lookups.h"

#include <QComboBox>

bool MDL_Fill_Combox(QComboBox *combo, Database &conn, int selectFirst, int kind, const SqlFilter &filter, bool addAll)
{
    combo->clear();
    QList<ListRow> rows;
    // The box is already cleared, so a failed query leaves it empty instead of showing the old
    // list.
    if (!MDL_Combox_Rows(conn, kind, filter, rows))
        return false;
    if (addAll)
        combo->addItem(CoreTexts::AllItems, QVariant());
    for (const ListRow &row : std::as_const(rows))
        combo->addItem(row.text, row.id);
    combo->setCurrentIndex(combo->count() > 0 && selectFirst == 1 ? 0 : -1);
    return true;
}

void MDL_Find_Combox(QComboBox *combo, Database &conn, const QString &sql, const QVariantList &values)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, conn, sql, values, 0))
        return;
    if (rs.isEof() || !SelectComboId(combo, NullToEmpty(rs.value(0))))
        combo->setCurrentIndex(-1);
}

TypedKey ChooseByTypedKey(QComboBox *combo, Database &conn, const QString &sql, const QVariantList &values)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, conn, sql, values, 0))
        return TypedKey::Failed;
    const QVariant chosen = ComboId(combo);
    QVariantList ids;
    for (; !rs.isEof(); rs.moveNext()) {
        const QVariant id = NullToEmpty(rs.value(0));
        // Returns without touching the box. An empty `chosen`, from no choice or the all-items
        // entry, never matches.
        if (chosen.isValid() && id == chosen)
            return TypedKey::Unchanged;
        ids << id;
    }
    // A single id the list does not hold, say 7 in a list of 3 and 5, falls through: the choice is
    // cleared and NoRow returned.
    if (ids.size() == 1 && SelectComboId(combo, ids.first()))
        return TypedKey::Chosen;
    combo->setCurrentIndex(-1);
    return ids.size() > 1 ? TypedKey::Several : TypedKey::NoRow;
}

QVariant ComboId(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

bool SelectComboId(QComboBox *combo, const QVariant &id)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i);
        if (data.isValid() && data == id) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}
