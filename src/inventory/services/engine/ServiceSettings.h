#pragma once

#include "core/Sql.h"

#include <QString>

class Database;

// The services settings (KH_Setting, one row per period): the account the
// discount of a service invoice is debited to, and the texts of the printed
// service invoice.
struct ServiceSettings
{
    qint64 discountAccount = 0; // ID_H_KH_TK, 0 for none
    qint64 discountSfh = 0;     // ID_SFH_KH_TK, 0 for none
    QString topTitr;
    QString titr;
    QString matn1;
    QString matn2;
    QString emza1, emza2, emza3;
};

// What a period without a settings row shows and its first save writes.
ServiceSettings DefaultServiceSettings();

// The stored row, or the defaults when there is none (`found` false).
DbResult LoadServiceSettings(Database &db, ServiceSettings *out);

enum class ServiceSettingsResult { Saved, BadAccount, Failed };
// Writes the row (adds it when there is none) in one transaction. The
// discount account must be a last-level account with one of its own
// sub-heading links when it has any.
ServiceSettingsResult SaveServiceSettings(Database &db, const ServiceSettings &s, QString *error = nullptr);
