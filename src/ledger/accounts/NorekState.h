#pragma once

#include "ledger/accounts/engine/Accounts.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class Database;
class QColor;
class QWidget;

// The state the account windows share (one per process; safe because every
// one of these windows is modal).

// The account recorded on each level while the browser is walked.
struct NorekPathEntry
{
    qint64 ID_H = 0;
    QString Code_H;
    QString Code_HT;
    QString Name_H;
    QString Name_Noe; // level 1 only
    qint64 ID_Noe = 0;
};
// Entry k - 1 is level k; emptied by every reload of the level cache.
extern QList<NorekPathEntry> NorekPath;
// The entry of `level`, grown when the cache has not sized the list yet.
NorekPathEntry &NorekPathAt(int level);

// After a pick: the chosen level (0: nothing). Before the account dialog
// opens: the level of its account.
extern int NorekLevel;
extern bool NorekPickBusy;
extern QString NorekPickStart;
extern bool NorekPickLeafOnly;
// Arguments of the account dialog.
extern QString NorekEditParentCode;
extern QString NorekEditParentName;
extern bool NorekEditMode;
extern qint64 NorekEditKindId;

// The connection of the account windows: the pickers' connection (the
// working period's unless a test sets another).
Database &AccountsConnection();

// Reloads the level cache from the account windows' connection; keeps
// NorekPath and the account picker's complete length in line with it.
bool LoadSotoh();
// Keeps NorekPath and the picker's NorekCodeLength in line with the cache
// from now on (idempotent).
void FollowLevelCache();

// The modal account picker: a new browser over `owner`, positioned on
// `code`. True when an account was chosen; code and id then hold it.
// False at once while another pick is open.
bool SelectNorek(QWidget *owner, QString &code, QVariant &id, bool leafOnly);

// The last-level test on the account windows' connection.
NorekLeaf IsLeafNorek(const QString &code);

// The colour chooser of the level windows: the chosen colour as 0xRRGGBB,
// or `current` when the dialog was cancelled.
int PickColor(QWidget *owner, int current);
// The colour dialog PickColor shows; tests put their own answer here (an
// invalid colour stands for Cancel).
extern std::function<QColor(QWidget *owner, const QColor &start)> ColorDialogHook;
