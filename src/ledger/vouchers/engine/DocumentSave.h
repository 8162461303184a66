#pragma once

#include "core/Database.h"
#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"

// The common end of a document's save, inside the transaction `tx` the save
// opened for the document's rows: posts the document with the choice made
// before the transaction, then commits. On a refusal or a failure nothing
// is committed and `tx` rolls all of it back when it ends; a commit that did
// not go through is a DatabaseError naming its step. The document's result
// carries what this returns.
inline PostingResult PostAndCommit(Database &db, Transaction &tx, const PostingRequest &request,
                                   const AutoSanadChoice &choice)
{
    const PostingResult posted = PostDocument(db, request, choice);
    if (!posted)
        return posted;
    if (!tx.commit()) {
        PostingResult failed;
        failed.refusal = PostingRefusal::DatabaseError;
        failed.failure = Sql::stepFailed(db, "COMMIT");
        return failed;
    }
    return posted;
}
