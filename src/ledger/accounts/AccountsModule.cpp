/*
 * Connects the accounts code to the rest of the program by storing callbacks and window openers in
 * shared registries. InstallAccountsModule runs the helpers of the unnamed namespace; what they
 * store is called later, when a picker, row editor, list or start-up step needs it. The row editor
 * and the list dialog know tables by selection type, so the helpers translate those types into
 * CodeTable values and engine results into the services' own answer types. CreateFirstPeriod
 * serves as a start-up callback and can also be called directly.
 */
#include "ledger/accounts/AccountsModule.h"

#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/PeriodLoad.h"
#include "core/PersianDate.h"
#include "core/Startup.h"
#include "core/WorkingState.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/accounts/engine/AccountsEngine.h"
#include "ledger/accounts/engine/CodeTables.h"
#include "ledger/accounts/engine/Periods.h"
#include "ledger/accounts/frmH_Dore.h"
#include "ledger/accounts/frmH_Norek.h"
#include "ledger/accounts/frmH_Sarfasl.h"
#include "ledger/accounts/frmH_SelDore.h"
#include "ledger/accounts/frmH_Setting.h"
#include "ledger/accounts/frmH_Sotoh.h"
#include "ledger/accounts/frmH_tree.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/WindowOpeners.h"

namespace {

// The switch has no default, so a new NorekLeaf value can be flagged by the compiler; until it is
// handled it would come out as NotFound.
AccountsService::Leaf leafAnswer(NorekLeaf leaf)
{
    switch (leaf) {
    case NorekLeaf::Leaf:
        return AccountsService::Leaf::Leaf;
    case NorekLeaf::Group:
        return AccountsService::Leaf::Group;
    case NorekLeaf::NotFound:
    case NorekLeaf::Failed:
        // A look-up that failed lets nothing through either.
        break;
    }
    return AccountsService::Leaf::NotFound;
}

void installChart()
{
    FollowLevelCache();
    // A new period starts from an empty cache: nothing of the period
    // before survives, even when the new one has no levels yet.
    SetPeriodReloadHook(PeriodReloadStep::AccountLevels, [](Database &fiscal) {
        ResetLevelCache();
        return LoadSotoh(fiscal);
    });
    // Accounts() hands out one shared object, so the callbacks set here and those set by
    // installRowEditorSave sit side by side in it.
    AccountsService &accounts = Accounts();
    accounts.SelectNorek = [](QWidget *owner, QString &code, QVariant &id, bool leafOnly) {
        return SelectNorek(owner, code, id, leafOnly);
    };
    accounts.IsLeafNorek = [](const QString &code) { return leafAnswer(IsLeafNorek(code)); };
}

// The id and the error details are copied whatever the outcome, so the caller has to look at the
// outcome before using them.
CodeRowAnswer answerOf(const CodeRowSave &saved)
{
    CodeRowAnswer a;
    switch (saved.outcome) {
    case CodeRowOutcome::Saved:
        a.outcome = CodeRowAnswer::Saved;
        break;
    case CodeRowOutcome::DuplicateCode:
        a.outcome = CodeRowAnswer::DuplicateCode;
        break;
    case CodeRowOutcome::Failed:
        a.outcome = CodeRowAnswer::Failed;
        break;
    }
    a.id = saved.id;
    a.error = saved.failure.error;
    a.sql = saved.failure.sql;
    return a;
}

void installRowEditorSave()
{
    AccountsService &accounts = Accounts();
    accounts.SaveCodeRow = [](Database &db, int selType, qint64 rowId, const QString &code, const QString &name,
                              const QString &description, qint64 accountId) {
        // Both sub-heading types keep the starting value, Sarfasl. A type outside the four known
        // ones returns a default answer before anything is written.
        CodeTable table = CodeTable::Sarfasl;
        if (selType == SelProject)
            table = CodeTable::Project;
        else if (selType == SelHazine)
            table = CodeTable::Hazine;
        else if (selType != SelSarfaslOfAccount && selType != SelSarfaslAll)
            return CodeRowAnswer{};
        return answerOf(SaveCodeRow(db, table, rowId, {code, name, description}, accountId));
    };
    accounts.LinkSarfasl = [](Database &db, qint64 headingId, qint64 accountId) {
        return answerOf(LinkSarfasl(db, headingId, accountId));
    };
}

// The list dialog deletes the rows the row editor saves.
void installListDeletes()
{
    // Each callback captures its table by value, because it runs long after this loop and its
    // temporary list are gone.
    for (const auto &[type, table] :
         {std::pair{SelProject, CodeTable::Project}, std::pair{SelHazine, CodeTable::Hazine},
          std::pair{SelSarfaslAll, CodeTable::Sarfasl}})
        SetSelectionDelete(
            type, ConfirmedSelectionDelete([table](Database &db, qint64 id) { return DeleteCodeRow(db, table, id); }));
    // An account's list deletes the link only; the heading stays.
    SetSelectionDelete(SelSarfaslOfAccount, ConfirmedSelectionDelete(&UnlinkSarfasl));
}

void installStartupServices()
{
    StartupServices &startup = StartupHooks();
    startup.createFirstPeriod = [](Database &main) { return CreateFirstPeriod(main); };
    // The connections are fetched when the choice is made, not at install time. Closing the dialog
    // without a choice leaves no positive id and so answers false.
    startup.choosePeriod = [] {
        frmH_SelDore choice(MainConnection(), FiscalConnectionSlot(), CurrentPeriodLocation());
        choice.exec();
        return choice.chosenId() > 0;
    };
}

} // namespace

int CreateFirstPeriod(Database &main)
{
    if (Today.isEmpty())
        RefreshToday(true);
    const int year = Today.left(4).toInt();
    // The code counts years from 1300: 1403 gives 103. A year of 1300 or less, or a date that does
    // not start with a number (toInt then gives 0), falls back to 1.
    const int code = year > 1300 ? year - 1300 : 1;
    const ProposedPeriod proposal = ProposePeriod(code);
    NewPeriod period;
    period.code = code;
    period.name = proposal.name;
    period.startDate = proposal.startDate;
    period.endDate = proposal.endDate;
    // Nothing to copy from: there is no working period yet.
    Database none;
    QString error;
    int id = 0;
    // The error is reported here, so a caller that gets 0 need not show it again.
    if (!New_Doreh(main, none, CurrentPeriodLocation(), period, &error, &id)) {
        HandleError(nullptr, ErrCommand, error, QStringLiteral("CreateFirstPeriod"), QString());
        return 0;
    }
    return id;
}

void InstallAccountsModule()
{
    InstallAccountsEngine();
    // Windows are registered under their names as text; a caller has to ask with exactly the same
    // string, which the compiler cannot check.
    RegisterWindowOpener<frmH_Dore>("frmH_Dore");
    RegisterWindowOpener<frmH_SelDore>("frmH_SelDore");
    RegisterWindowOpener<frmH_Setting>("frmH_Setting");
    RegisterWindowOpener<frmH_Sotoh>("frmH_Sotoh");
    RegisterWindowOpener<frmH_Norek>("frmH_Norek");
    RegisterWindowOpener<frmH_Sarfasl>("frmH_Sarfasl");
    RegisterWindowOpener<frmH_tree>("frmH_tree");
    installChart();
    installRowEditorSave();
    installListDeletes();
    installStartupServices();
}
