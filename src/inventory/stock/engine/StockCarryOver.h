#pragma once

#include "core/Database.h"
#include "core/PeriodDates.h"
#include "core/PeriodNaming.h"
#include "core/Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The stock carried into the next period: a closing sale in the working
// period sells every item in stock at its average cost (value on hand /
// quantity on hand, rounded to the rial), and an opening purchase in the
// next period buys the same lines back. Neither is posted. The next period
// is reached through a connection of its own, opened and closed here; the
// program's connections stay as they were whatever the outcome. Each period
// is written in one transaction: the opening commits first, and when the
// closing's commit then fails the opening is taken out again, so the stock
// leaves one period only when it enters the other. Both invoices carry a
// mark of the run (A_Faktor_Enteghal): an opening whose closing is missing
// (the run was cut off between the two commits) is found by it and taken
// out before the next run, and when a period becomes the working one.
// The opening's party, project and cost centre are chosen in the working
// period's lists, and its items are the working period's: each is carried
// under the id the target gives the same code, since ids of two periods
// that have both had masters added since the split name different things.

struct CarryOverInvoice
{
    QString number; // digits, as typed
    QString date;
    QString serial; // SN_F
    qint64 partyId = 0;
    qint64 projectId = 0, costCentreId = 0;
    QString description;
};

struct CarryOverRequest
{
    int workingCode = 0;
    PeriodDates workingDates;
    int targetCode = 0;
    CarryOverInvoice closing; // the sale in the working period
    CarryOverInvoice opening; // the purchase in the target period, with the working period's ids
    int userId = 0;
    // The user agreed to carry masters whose code names another name there.
    bool namesAccepted = false;
};

// One item carried over.
struct CarryOverLine
{
    qint64 itemId = 0;
    double quantity = 0;
    qint64 price = 0; // the average cost, also the cost price
};

enum class CarryOverRefusal {
    None,
    NoTarget,            // no period of that code
    TargetIsWorking,     // the working period's own code
    TargetBeforeWorking, // the target does not follow the working period
    TargetUnreachable,   // its database is missing or does not open
    ClosingDateOutside,  // the closing date is not in the working period
    OpeningDateOutside,  // the opening date is not in the target period
    NothingInStock,      // no item has stock above zero
    ClosingNumberTaken,  // a sale of the working period has the number
    OpeningNumberTaken,  // a purchase of the target period has the number
    TargetNotReady,      // the target's preparation (its upgrade) refused
    MissingInTarget,     // masters whose code the target does not have: `missing`
    NamesDiffer,         // codes the target holds under another name: `renamed` (not `namesAccepted`)
    DatabaseError        // a statement failed: `failure`, `inTarget`
};

// An opening purchase written into `targetCode` by a carry-over from
// `workingCode` whose closing sale is missing; `number` is its Code_F.
struct OrphanCarryOver
{
    int workingCode = 0;
    int targetCode = 0;
    qint64 number = 0;
};

// A master of the working period the opening needs, and what the target
// holds under its code.
struct CarryOverMaster
{
    enum Kind { Party, Project, CostCentre, Item } kind = Item;
    QString code;
    QString name;       // in the working period
    QString targetName; // under the same code in the target
    bool operator==(const CarryOverMaster &) const = default;
};

struct CarryOverRun
{
    bool ok = false;
    CarryOverRefusal refusal = CarryOverRefusal::None;
    qint64 closingId = 0; // in the working period
    qint64 openingId = 0; // in the target period
    QList<CarryOverLine> lines;
    DbResult failure;
    bool inTarget = false;    // the failure was the target period's
    Dialect failureDialect{}; // of the connection that failed
    bool openingLeft = false; // the opening could not be taken out again
    // MissingInTarget: the party, project and cost centre, then the items in
    // code order. NamesDiffer: the same for the codes named otherwise there.
    QList<CarryOverMaster> missing, renamed;
    // Openings of an earlier run cut off between its commits, taken out
    // before this one.
    QList<OrphanCarryOver> undone;
    explicit operator bool() const { return ok; }
};

// The lines the working period's stock gives, in item order: every item
// whose stock (Num_Jame of AN_KALA_RPT_SUM) is above zero.
DbResult CarryOverLines(Database &working, QList<CarryOverLine> &out);

// Finds the target in `main` (H_Dore), opens it at `where`, lets `prepare`
// bring it up to date (the window's upgrade; it may refuse), and writes both
// invoices. Nothing shows a window or asks a question.
CarryOverRun CarryStockOver(Database &main, Database &working, const PeriodLocation &where,
                            const CarryOverRequest &request, const std::function<bool(Database &)> &prepare = {});

// Takes out the openings that the period `workingCode` (on `working`)
// carried into `targetCode` (on `target`) whose closing `working` does not
// hold, so that the run that follows carries the stock once. A run that is
// writing its closing on `working` is waited for before anything is judged.
DbResult UndoOrphanCarryOvers(Database &working, int workingCode, Database &target, int targetCode,
                              QList<OrphanCarryOver> &undone);

// The same for every pair the period `code` (on `db`) takes part in, with
// the other periods of `main`: as the period carried from, and as the one
// carried into. A period whose database is missing or cannot be read is
// passed over; only a failure on `main` or `db` is reported.
DbResult RepairInterruptedCarryOvers(Database &main, const PeriodLocation &where, Database &db, int code,
                                     QList<OrphanCarryOver> &undone);

// A test hook: when set, it runs after the opening has committed and before
// the closing commits. Only tests install it.
void SetCarryOverBetweenCommits(std::function<void()> hook);
