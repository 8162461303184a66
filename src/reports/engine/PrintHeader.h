#pragma once

#include "core/Sql.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class Database;

// The print header: what a printed report carries besides its rows
// (company, address, user, date, free texts and the captions under the
// signature lines). One row of PRN per report kind and per workstation, so
// two workstations printing the same kind never read each other's header.

// Report kinds (PRN.Noe_PRN).
enum PrnKind : int {
    PrnSanad = 1,            // accounting voucher
    PrnTaraz = 2,            // trial balance
    PrnLedger = 3,           // account ledger
    PrnStatement = 4,        // trading-party statement
    PrnFaktor = 10,          // invoice and stock note
    PrnStock = 15,           // stock lists
    PrnKardex = 16,          // stock card
    PrnKhadamat = 30,        // services invoice
    PrnChecks = 70,          // issued checks list
    PrnReceivedChecks = 75,  // received checks list
};

// The free texts and captions a printer writes; the rest of the row comes
// from the working state.
struct PrintHeaderTexts
{
    QString titr;  // title (only the period-opening row)
    QString nameP; // report name (only the period-opening row)
    QString matn;
    QString matn1;
    QString matn2;
    QString emza1, emza2, emza3, emza4;

    // Puts a set of signature captions in Emza1 to Emza4.
    PrintHeaderTexts &withCaptions(const QStringList &captions);
};

// The signature caption sets of the printers.
enum class CaptionSet { A, B, C };
QStringList SignatureCaptions(CaptionSet set);

// The columns of a header row that layouts may name as {PRN.<column>}.
const QStringList &PrintHeaderColumns();

// Writes the row of `kind` for `workstation` anew on `db` (delete and
// insert in one transaction): user id and name, company name and address,
// today's date from the working state, and `texts`. `idStr` and `id` go in
// ID_Str and id (null when 0).
DbResult WritePrintHeader(Database &db, int workstation, int kind, const PrintHeaderTexts &texts, int idStr = 0,
                          int id = 0);

// Reads the row of `kind` for `workstation` into `fields` (column name ->
// value, every column of PrintHeaderColumns). `found` false: no such row.
DbResult ReadPrintHeader(Database &db, int workstation, int kind, QVariantMap *fields);
