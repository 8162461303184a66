#pragma once

#include <QString>
#include <QTime>

class Database;
struct DbResult;

// The treasury's print settings (K_Setting, one row per period). The
// program holds the open period's (PeriodTreasurySettings.h); the functions
// here are handed the record they read or change. The company title has no
// field here: it lives in the working state's CompanyName, which a period's
// treasury title replaces.
struct TreasurySettingsRecord
{
    qint16 FSec = 0; // security-code kind, 0..6
    qint32 TSec = 0; // fixed code (kinds 2, 3) or running counter (kinds 4, 5)
    QString Harf;    // mark with the amount in words
    QString Babat;   // mark of the payee-and-memo line
    QString Adad;    // mark with the amount in digits
    QString Tozih;   // description line
    bool BYad = false;
    QString Skin;
    qint64 row = 0; // the K_Setting row these came from (0 before any was read)
};

// Security-code kinds.
enum TreasurySecKind {
    SecTime = 0,
    SecCodeAndTime = 1,
    SecFixed = 2,
    SecFixedAndTime = 3,
    SecCounter = 4,
    SecCounterAndTime = 5,
    SecAmount = 6
};

// Reads the period's first K_Setting row into `settings` and CompanyName.
// Every value is first put back to its default (the company title to the
// one the company settings gave), so nothing of the period before
// survives; a null column keeps its default. False when the read failed or
// the table is empty (`read` tells the two apart); run on every period load.
bool LoadKSetting(Database &db, TreasurySettingsRecord *settings, DbResult *read = nullptr);

// How many check books the period has: without one no check is printed.
DbResult CountCheckBooks(Database &db);

// Writes CompanyName and `settings` into the first row, adding it when
// there is none, and keeps that row in `settings`. The counter of kinds 4
// and 5 is not written: it only moves through IncrementTSec. False (with
// `error`) when nothing was stored.
bool SaveKSetting(Database &db, TreasurySettingsRecord *settings, QString *error = nullptr);

// The security code a check proposes, at the time `now`.
QString MakeTSecText(const TreasurySettingsRecord &settings, const QString &checkCode,
                     const QTime &now = QTime::currentTime());

// Advances the counter of kinds 4 and 5 in the database (one increment of
// the stored value, in the row the settings were read from) and reads the
// new value back into settings->TSec, so two workstations never get the
// same value. Nothing happens for the other kinds (true). False when the
// update failed; the counter in `settings` then stays.
bool IncrementTSec(Database &db, TreasurySettingsRecord *settings, QString *error = nullptr);

// Takes the code a check prints. For a running counter the stored counter
// advances (in the caller's transaction when one is open), `settings`
// takes the new value and `code` becomes the value it held, whatever this
// workstation proposed; the other kinds leave `code` as it is. False when
// the update failed.
bool TakeSecurityCode(Database &db, TreasurySettingsRecord *settings, const QString &checkCode, QString *code,
                      DbResult *failure = nullptr, const QTime &now = QTime::currentTime());
