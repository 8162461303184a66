#pragma once

#include "core/Database.h"
#include "core/Sql.h"
#include "ledger/vouchers/engine/Posting.h"

// The common end of a document's save, inside the transaction `tx` the save
// opened for the document's rows: takes the outcome of the document's
// posting and commits. On a refusal or a failure nothing is committed and
// `tx` rolls all of it back when it ends; a commit that did not go through
// is a DatabaseError naming its step. The document's result carries what
// this returns.
inline PostingResult CommitPosting(Database &db, Transaction &tx, const PostingResult &posted)
{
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

// The same for the usual case: posts the document with the choice made
// before the transaction, then commits.
inline PostingResult PostAndCommit(Database &db, Transaction &tx, const PostingRequest &request,
                                   const AutoSanadChoice &choice)
{
    return CommitPosting(db, tx, PostDocument(db, request, choice));
}
