#pragma once

#include "ledger/vouchers/engine/Posting.h"

class QWidget;

// The windows' side of the posting service (engine/Posting.h).

// "اين سند در حسابداري ذخيره شد" over `owner`, titled with its caption. Call
// it only after the document's transaction committed.
void ShowSanadSavedMsg(QWidget *owner);

// One notice titled `title` naming the definitive vouchers a save or a
// delete sent back to temporary and those it deleted
// (PostingResult::reopened and ::removed); nothing when both are empty.
// Call it after the commit.
void ShowVouchersReopenedMsg(const QString &title, const QList<qint64> &reopened, const QList<qint64> &removed);
// The same for a result that names them as PostingResult does.
template <class Result> void ShowVouchersReopenedMsg(const QString &title, const Result &r)
{
    ShowVouchersReopenedMsg(title, r.reopened, r.removed);
}
// The notice's text; empty when both lists are.
QString VouchersReopenedText(const QList<qint64> &reopened, const QList<qint64> &removed);

// The chooser of the program: the dialog frmH_A_SelSanad over the active
// window. InstallVouchersModule makes it the program's chooser.
AutoSanadChooser AutoSanadDialogChooser();
