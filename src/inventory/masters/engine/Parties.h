#pragma once

#include "inventory/masters/engine/ItemMasters.h"

#include <QString>
#include <array>

class Database;

// Person accounts (customers and suppliers), sales agents and invoice cost
// types. Each names ledger accounts: every account must be an existing
// last-level account, with one of its own sub-heading links when it has
// any. Saves and deletes run in one transaction each on the given
// connection and say quietly what they did.

enum class PartySaveResult {
    Saved,
    BadCode,       // out of range (persons and agents 1..9999999999, cost types 1..32767)
    NoName,        // a person's name is empty
    DuplicateCode, // another row has the code
    BadAccount,    // see accountIndex
    NotFound,      // the edited row was deleted meanwhile
    Failed
};

// The largest code of a person or an agent: ten digits.
constexpr qint64 MaxPartyCode = 9999999999LL;
constexpr qint64 MaxCostTypeCode = 32767;

// 1 when the pair is a last-level account with its own sub-heading link
// where the account has links (without one otherwise); 0 when it is not,
// or when `required` and no account is given; -1 when a read failed.
int CheckAccountPair(Database &db, const AccountPair &pair, bool required);

// ---- Persons (H_TNorek)
struct PersonInput
{
    qint64 id = 0; // 0: a new person
    qint64 code = 0;
    // The code the window proposed for a new person. When the user kept it,
    // the save takes the next free code again (another workstation may have
    // taken this one meanwhile) and hands back the code it stored.
    qint64 proposedCode = 0;
    QString name; // stored trimmed
    QString tel;
    QString mobile;
    QString address;
    QString notes;
    QString startDate; // Date_S
    AccountPair account;
};
// An edited person that is gone meanwhile is not added again (NotFound).
PartySaveResult SavePerson(Database &db, const PersonInput &p, qint64 *savedId = nullptr, qint64 *savedCode = nullptr,
                           QString *error = nullptr);
// Refused while a registered reference holds the person.
MasterDeleteResult DeletePerson(Database &db, qint64 id, QString *error = nullptr);
// The code after the largest one; 1 for none; 0 when the read failed.
qint64 NextPersonCode(Database &db);

// The person's ledger account for the person picker: 0 for the code 0
// (without a query), for a code no person has, and for a person without an
// account; `id` and `sfh` receive the person's key and sub-heading link
// (null for none) only when a person has the code.
qint64 FindPersonByCode(Database &db, qint64 code, QVariant *id, QVariant *sfh);

// ---- Sales agents (A_Vizitor)
struct VizitorInput
{
    qint64 id = 0; // 0: a new agent
    qint64 code = 0;
    QString name; // as typed, may be empty
    QString tel;
    QString mobile;
    QString address;
    AccountPair payable; // credited with the commission (ID_H, ID_SFH)
    AccountPair cost;    // debited with it (ID_H2, ID_SFH2)
};
// Both pairs are required; `accountIndex` gets 0 (payable) or 1 (cost).
PartySaveResult SaveVizitor(Database &db, const VizitorInput &v, qint64 *savedId = nullptr, int *accountIndex = nullptr,
                            QString *error = nullptr);
MasterDeleteResult DeleteVizitor(Database &db, qint64 id, QString *error = nullptr);
// As FindPersonByCode, with the cost pair besides.
qint64 FindVizitorByCode(Database &db, qint64 code, QVariant *id, QVariant *sfh, QVariant *h2, QVariant *sfh2);

// ---- Invoice cost types (A_Hazine, keyed by Code_HF)
struct CostTypeInput
{
    qint64 oldCode = 0; // the edited cost type; 0 for a new one
    qint64 code = 0;
    QString name;
    AccountPair account; // required
    qint64 projectId = 0;
    qint64 costCentreId = 0;
};
// A new cost type never rewrites a stored one; an edit may change the code,
// and the cost lines of invoices follow it. An edited cost type that is
// gone meanwhile is not added again (NotFound).
PartySaveResult SaveCostType(Database &db, const CostTypeInput &c, QString *error = nullptr);
MasterDeleteResult DeleteCostType(Database &db, qint64 code, QString *error = nullptr);

// Columns of other tables that hold a person's key (ID_HT), an agent's key
// (ID_HV), a cost type's code (Code_HF) or a service kind's code
// (Code_KHS); registered by their modules. A delete looks in each first; a
// table the period does not have is skipped.
enum class PartyRef { Person, Vizitor, CostType, ServiceKind };
void RegisterPartyReference(PartyRef kind, const QString &table, const QString &column);

// Tables of kinds keyed by the code the user types, each naming an account
// (required), a sub-heading, a project and a cost centre: the invoice cost
// types and the service kinds. The names are the program's own.
struct CodeKeyedAccountTable
{
    const char *table;
    const char *codeColumn;
    const char *nameColumn;
    qint64 maxCode;
    PartyRef references;
};
const CodeKeyedAccountTable &CostTypeTable();
// Saves and deletes as SaveCostType and DeleteCostType do, on `t`.
PartySaveResult SaveCodeKeyedAccountRow(Database &db, const CodeKeyedAccountTable &t, const CostTypeInput &c,
                                        QString *error = nullptr);
MasterDeleteResult DeleteCodeKeyedAccountRow(Database &db, const CodeKeyedAccountTable &t, qint64 code,
                                             QString *error = nullptr);
