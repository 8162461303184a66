#pragma once

#include "core/Database.h"
#include "core/Sql.h"

#include <QString>

// The ready-made line descriptions (H_TSHarh) the voucher line dialog picks
// from. Nothing here shows or asks anything.

// Writes `text` over description `id`, or as a new one when `id` is 0 or no
// longer there.
DbResult SaveReadyDescription(Database &db, qint64 id, const QString &text);

// Deletes description `id` (one that is gone deletes nothing).
DbResult DeleteReadyDescription(Database &db, qint64 id);
