#pragma once

#include "treasury/checks/engine/Banks.h"

#include <QString>
#include <QStringList>
#include <array>

class Database;

// Cash boxes (K_Sandogh) with their three account pairs: cash, received
// documents and memorandum, all three required. Saves and deletes run in
// one transaction each and answer quietly.
enum CashBoxPair { BoxCash = 0, BoxDocuments = 1, BoxMemorandum = 2, BoxPairCount = 3 };
const char *CashBoxAccountColumn(int index);
const char *CashBoxSarfaslColumn(int index);

struct CashBoxInput
{
    qint64 id = 0; // 0: a new box
    QString code;  // digits and "."; stored as its numeric value
    QString title;
    QString cashier;
    qint64 minimum = 0;
    qint64 maximum = 0;
    std::array<TreasuryAccountPair, BoxPairCount> pairs{};
};

// The numeric value of a typed box code ("2.5" is 2.5, "." is 0); false in
// `ok` for anything else.
double CashBoxCodeValue(const QString &code, bool *ok = nullptr);

TreasurySaveResult SaveCashBox(Database &db, const CashBoxInput &box, qint64 *savedId = nullptr,
                               int *pairIndex = nullptr, QString *error = nullptr);
// Refused while a treasury voucher line or a registered reference (cash
// documents) names the box.
TreasuryDeleteResult DeleteCashBox(Database &db, qint64 id, QString *error = nullptr);

void RegisterCashBoxReference(const QString &table, const QString &column);
QStringList CashBoxReferences();
