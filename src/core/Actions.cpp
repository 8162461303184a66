/*
 * Resolves a name to the right that governs it and to the function that opens it. A fixed table
 * maps action names to a rights family and position, while two maps filled at run time hold the
 * registered openers and the rules that choose an action from an argument. A permission question
 * runs from the table lookup through the user's rights string to the workstations rule. FindOpener
 * joins both halves, wrapping a registered opener so that the right is checked at the moment it is
 * called.
 */
#include "core/Actions.h"

#include "core/CoreTexts.h"
#include "core/MessageService.h"
#include "core/WorkingState.h"

#include <QHash>

int CurFaktorKind = 0;

namespace {

// The positions users' stored strings rely on: never renumber a row.
const ActionRight kRights[] = {
    {"MD_Back_Data", RightsAdmin, 1},
    {"MD_Restore_Data", RightsAdmin, 2},
    {"frmTUser", RightsAdmin, 4},
    {"frmSQL", RightsAdmin, 6},
    {WorkstationsAction, RightsAdmin, 8},
    {"frmH_Dore", RightsLedger, 1},
    {"frmH_Sotoh", RightsLedger, 2},
    {"frmH_Norek", RightsLedger, 3},
    {"MD_Project", RightsLedger, 5},
    {"MD_Hazine", RightsLedger, 6},
    {"frmH_Sarfasl", RightsLedger, 8},
    {"frmH_Setting", RightsLedger, 10},
    {"frmH_SelDore", RightsLedger, 11},
    {"frmH_Sanad", RightsLedger, 12},
    {"frmH_SH_Sanad", RightsLedger, 14},
    {"frmH_CopySanad", RightsLedger, 15},
    {"frmH_Edgham", RightsLedger, 16},
    {"Md_Asnad_Sort", RightsLedger, 17},
    {"Md_Asnad_Ghatie", RightsLedger, 18},
    {"frmH_SH_Sabt", RightsLedger, 20},
    {"frmH_PSanad", RightsLedger, 21},
    {"frm_H_Sod", RightsLedger, 23},
    {"frm_H_Ekhtetamie", RightsLedger, 24},
    {"frmK_TBank", RightsTreasury, 1},
    {"frmK_Sandogh", RightsTreasury, 3},
    {"frmK_HBank", RightsTreasury, 4},
    {"frmK_Daste", RightsTreasury, 5},
    {"frmK_Edit", RightsTreasury, 7},
    {"frmK_Setting", RightsTreasury, 8},
    {"frmK_Check", RightsTreasury, 9},
    {"frmK_SelDaste", RightsTreasury, 10},
    {"frmK_Scheck", RightsTreasury, 12},
    {"frmK_Variz", RightsTreasury, 13},
    {"frmK_VCheck", RightsTreasury, 15},
    {"frmK_Vchecks", RightsTreasury, 17},
    {"Md_Variz_Edit", RightsTreasury, 18},
    {"Md_P_Naghd", RightsTreasury, 19},
    {"Md_PE_Naghd", RightsTreasury, 20},
    {"Md_D_Naghd", RightsTreasury, 22},
    {"Md_DE_Naghd", RightsTreasury, 23},
    {"frm_A_TAnbar", RightsInventory, 1},
    {"frm_A_SelKala", RightsInventory, 2},
    {"frm_A_TVahed", RightsInventory, 4},
    {"frm_A_T_Norek", RightsInventory, 6},
    {"frm_A_Vizitor", RightsInventory, 7},
    {"frm_A_Setting", RightsInventory, 9},
    {"Frm_A_Sotoh", RightsInventory, 10},
    {"Md_Faktor_K", RightsInventory, 11},
    {"Md_Faktor_EK", RightsInventory, 12},
    {"Md_Faktor_F", RightsInventory, 14},
    {"Md_Faktor_EF", RightsInventory, 15},
    {"Md_Faktor_P", RightsInventory, 17},
    {"Md_Faktor_EP", RightsInventory, 18},
    {"Md_Faktor_BK", RightsInventory, 19},
    {"Md_Faktor_BEK", RightsInventory, 20},
    {"Md_Faktor_BF", RightsInventory, 22},
    {"Md_Faktor_BEF", RightsInventory, 23},
    {"frm_A_Havaleh", RightsInventory, 24},
    {"frm_A_Havaleh_M", RightsInventory, 25},
    {"Md_Havaleh_E", RightsInventory, 27},
    {"Md_Havaleh_M_E", RightsInventory, 28},
    {"frm_KH_Setting", RightsServices, 1},
    {"frm_KH_Khadamat", RightsServices, 3},
    {"Md_E_Khadamat", RightsServices, 4},
    {"Gfrm_H_Daftar_Roz", RightsLedgerReports, 1},
    {"Gfrm_H_Daftar_H", RightsLedgerReports, 3},
    {"Gfrm_H_Daftar_S", RightsLedgerReports, 4},
    {"Gfrm_H_Daftar_HS", RightsLedgerReports, 5},
    {"frmH_tree", RightsLedgerReports, 7},
    {"Gfrm_H_PR", RightsLedgerReports, 8},
    {"Gfrm_H_Trz_Maly", RightsLedgerReports, 10},
    {"Gfrm_A_Kartex", RightsStockReports, 1},
    {"Gfrm_A_Kala", RightsStockReports, 2},
    {"Gfrm_A_SodKala", RightsStockReports, 4},
    {"Gfrm_A_Had", RightsStockReports, 5},
    {"frm_A_Eftetah", RightsStockReports, 7},
    {"Gfrm_A_Forosh", RightsStockReports, 9},
    {"frmK_Taghvim", RightsCashReports, 1},
    {"Gfrm_K_Check", RightsCashReports, 3},
    {"Gfrm_K_VCheck", RightsCashReports, 4},
    {"Gfrm_K_Daftar", RightsCashReports, 6},
};

struct Registered
{
    ActionOpener open;
    OpenerAvailable available;
};

// A function-local static is built on first use, so a registration made during another file's
// static initialisation still finds a constructed map.
QHash<QString, Registered> &openers()
{
    static QHash<QString, Registered> map;
    return map;
}

QHash<QString, GoverningRule> &governingRules()
{
    static QHash<QString, GoverningRule> map;
    return map;
}

} // namespace

std::span<const ActionRight> ActionRights()
{
    return kRights;
}

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid for the whole run and must not be deleted.
const ActionRight *FindActionRight(const QString &action)
{
    if (action.isEmpty())
        return nullptr;
    for (const ActionRight &r : kRights) {
        if (action == QLatin1String(r.action))
            return &r;
    }
    return nullptr;
}

// For example, "frmH_Norek" resolves to RightsLedger and position 3, so the answer is whatever
// RightAllows says of position 3 in the ledger string.
bool ActionAllowedBy(const QString &action, const std::array<QString, RightsFamilyCount> &rights)
{
    const ActionRight *right = FindActionRight(action);
    // The family is used as an array index below, so a value outside the array must leave here;
    // like an unlisted action, it counts as allowed.
    if (!right || right->family < 0 || right->family >= RightsFamilyCount)
        return true;
    return RightAllows(rights[right->family], right->position);
}

// The login state is read afresh on each call, so an answer should not be kept across a change of
// user.
bool MayDo(const QString &action)
{
    if (!ActionAllowedBy(action, UserRights))
        return false;
    // This condition comes on top of the rights string: the server computer or the master login
    // does not make up for a right refused above.
    if (action == QLatin1String(WorkstationsAction))
        return IsServerMachine || MasterLogin;
    return true;
}

// A refusal shows a message, so code that only greys out or hides an item should ask MayDo
// instead.
bool MayOpen(const QString &action)
{
    if (action.isEmpty() || MayDo(action))
        return true;
    ShowMessage(CoreTexts::NoRightToOpen, MessageType::Warning, CoreTexts::ErrorTitle);
    return false;
}

// Registering a target again replaces both its opener and its availability test.
void SetOpener(const QString &target, ActionOpener opener, OpenerAvailable available)
{
    if (opener)
        openers().insert(target, {std::move(opener), std::move(available)});
    else
        openers().remove(target);
}

QString GoverningAction(const QString &target)
{
    if (FindActionRight(target))
        return target;
    // Windows no menu item opens directly, and the item whose right they
    // need: the issue window is reached by choosing a book's leaf.
    static const QHash<QString, QString> reachedThrough{
        {QStringLiteral("frmK_GCheck"), QStringLiteral("frmK_SelDaste")},
    };
    // An unlisted target yields an empty string, which FindOpener takes as ungoverned unless a
    // rule is registered.
    return reachedThrough.value(target);
}

void SetGoverningRule(const QString &target, GoverningRule rule)
{
    if (rule)
        governingRules().insert(target, std::move(rule));
    else
        governingRules().remove(target);
}

// Availability is tested once, here, but the right is tested at each call of the result. For
// "frmK_GCheck" the action is "frmK_SelDaste", so calling it checks treasury position 10.
ActionOpener FindOpener(const QString &target)
{
    const Registered r = openers().value(target);
    if (!r.open || (r.available && !r.available()))
        return {};
    const QString action = GoverningAction(target);
    const GoverningRule rule = governingRules().value(target);
    if (action.isEmpty() && !rule)
        return r.open;
    // Every road to a window (menu, shortcut, a button of another window,
    // a report's drill-down) passes its menu item's right.
    return [open = r.open, action, rule](QWidget *owner, bool modal, int arg) {
        // A registered rule wins even when the target has an action of its own, and a rule that
        // returns an empty name lets the window open.
        if (MayOpen(rule ? rule(arg) : action))
            open(owner, modal, arg);
    };
}

// True says nothing about the user's right: a forbidden target still has an opener, one that
// refuses when called.
bool HasOpener(const QString &target)
{
    return bool(FindOpener(target));
}

// Openers already handed out hold their own copies of the function and rule, so they keep working
// after this.
void ClearOpeners()
{
    openers().clear();
    governingRules().clear();
}
