#pragma once

#include "core/DataAccess.h"

class QComboBox;

// Fills a combo box with list kind `kind` (see MDL_Combox_Rows); each
// entry keeps its row's id as item data, so a choice is never looked up
// again by its name. "همه موارد" (item data empty) comes first when
// `addAll`; entry 0 is chosen only when `selectFirst` is exactly 1.
bool MDL_Fill_Combox(QComboBox *combo, Database &conn, int selectFirst, int kind, const SqlFilter &filter = {},
                     bool addAll = false);

// Chooses the entry whose row id is the first column of the statement's
// first row; no row leaves nothing chosen. By id, since two rows may show
// the same text.
void MDL_Find_Combox(QComboBox *combo, Database &conn, const QString &sql, const QVariantList &values = {});

// A key (an account number, a box code) looked up for the list `combo`:
// the statement returns the ids of the rows that have it. The entry chosen
// stays when it is one of them, though other rows may share the key (the
// key the list wrote after a choice never replaces that choice); else the
// one row's entry is chosen, and no row or several leave nothing chosen.
enum class TypedKey { Unchanged, Chosen, NoRow, Several, Failed };
TypedKey ChooseByTypedKey(QComboBox *combo, Database &conn, const QString &sql, const QVariantList &values);

// The id of the chosen entry; empty when none or "همه موارد".
QVariant ComboId(const QComboBox *combo);
// Chooses the entry of an id; false when no entry has it.
bool SelectComboId(QComboBox *combo, const QVariant &id);
