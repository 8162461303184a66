#pragma once

#include "core/UserRights.h"

#include <QString>
#include <functional>
#include <span>

class QWidget;

// What a user can start (a window, a list, a routine), each under one
// unique action name. Core keeps which position of which rights string
// governs an action and the openers the modules registered, so that every
// layer can ask "may the user do this?" and open a window by its name. The
// shell adds captions, keys and the menus on top.

struct ActionRight
{
    const char *action; // unique name
    int family;         // RightsFamily
    int position;       // position in the family's string, from 1
};

// Every action governed by a rights string, family by family in position
// order. Positions missing here are separators of the menu (they hide only a
// line) and positions no menu item holds.
std::span<const ActionRight> ActionRights();

// The right of an action; nullptr for an action no string governs.
const ActionRight *FindActionRight(const QString &action);

// Whether `rights` (the eight strings) allow `action`. An action governed
// by no string is allowed.
bool ActionAllowedBy(const QString &action, const std::array<QString, RightsFamilyCount> &rights);

// The workstations window is offered only on the database server's computer
// or after the master login.
inline constexpr char WorkstationsAction[] = "frmSubsystem";

// Whether the logged-in user may do `action`: his rights strings, and for
// the workstations window the server rule. The menus, the shortcut bar and
// a module's own buttons all ask this.
bool MayDo(const QString &action);
// MayDo for a road to a window: when the user may not, tells him so. An
// empty action is allowed.
bool MayOpen(const QString &action);

// Opens a window (or runs a routine) registered under a target name. `modal`
// is false only where a menu opens a window modeless; `arg` is the window's
// mode: the document kind, the cash document kind, the voucher to show (0
// for a new one), the report kind. A window keeps what it needs of it.
using ActionOpener = std::function<void(QWidget *owner, bool modal, int arg)>;

// Whether the service behind an opener is there at this moment.
using OpenerAvailable = std::function<bool()>;

// Registers (or with an empty opener removes) the opener of a target. With
// `available` given, the target counts as missing while it answers false.
// Each module registers its own windows in its install function.
void SetOpener(const QString &target, ActionOpener opener, OpenerAvailable available = {});
// The action whose right governs opening `target`: the target itself when
// it is an action, the menu item a window is reached through, or empty.
QString GoverningAction(const QString &target);
// For a window whose argument picks the menu item it is reached through (a
// document window of several kinds): the governing action for an argument,
// in place of GoverningAction. Registered by the module beside its opener.
using GoverningRule = std::function<QString(int arg)>;
void SetGoverningRule(const QString &target, GoverningRule rule);
// The opener of a target whose service is there; empty otherwise. When the
// user may not do the target's governing action, calling it opens nothing
// and says so.
ActionOpener FindOpener(const QString &target);
bool HasOpener(const QString &target);
void ClearOpeners();

// The kind of the document window in use (1 purchase invoice, 2 sales
// invoice, 3 services invoice, 4 conversion note, 5 production note,
// 6 purchase return, 7 sales return, 10 pro-forma invoice), 0 when none.
// The document windows set it from their opener's argument when they open
// and put 0 back when they close; the document items wait while it is not 0.
extern int CurFaktorKind;
