/*
 * Holds the one DocumentContext the document windows share, and looks up a kind's title, storing
 * its party label there as well.
 */
#include "inventory/invoices/DocumentContext.h"

#include "inventory/invoices/engine/DocumentKinds.h"

DocumentContext &Documents()
{
    static DocumentContext context;
    return context;
}

QString FaktorTitle(int kind)
{
    const DocumentKindInfo *k = FindDocumentKind(kind);
    if (!k)
        return QString();
    Documents().PartyLabel = QString::fromUtf8(k->party);
    return QString::fromUtf8(k->title);
}
