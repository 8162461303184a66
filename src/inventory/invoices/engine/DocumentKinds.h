#pragma once

#include <QString>

class QAbstractItemModel;

// Document kinds: one number per trading or stock document, stored in
// A_Faktor.Noe_F for invoices and held in CurFaktorKind (core/Actions.h)
// for every kind. The kind decides the window, the title, the party label
// and the source of the automatic voucher.
enum DocumentKind : int {
    KindNone = 0,
    KindPurchase = 1,
    KindSale = 2,
    KindServices = 3,
    KindConversion = 4,
    KindProduction = 5,
    KindPurchaseReturn = 6,
    KindSalesReturn = 7,
    KindFormulaList = 8, // the production note's formula list is open; no document
    KindProForma = 10
};

// Voucher sources of the documents.
constexpr int SourcePurchases = 30; // purchase and purchase return
constexpr int SourceSales = 31;     // sale and sales return
constexpr int SourceStockNotes = 38;
constexpr int SourceServices = 40;

struct DocumentKindInfo
{
    int kind = 0;
    const char *window = ""; // the editing window
    const char *title = "";  // FaktorTitle
    const char *party = "";  // PartyLabel
    int source = 0;          // 0: never posted
    // The menu items whose rights govern a new document of the kind and a
    // stored one (its list, and opening it from anywhere).
    const char *newAction = "";
    const char *storedAction = "";
};

// The row of a kind; null for a number that is no document.
const DocumentKindInfo *FindDocumentKind(int kind);
// Kinds stored in A_Faktor (1, 2, 6, 7, 10).
bool IsInvoiceKind(int kind);
// Invoice kinds that post (1, 2, 6, 7).
bool IsPostedInvoiceKind(int kind);
// The voucher source of a kind; 0 for pro-forma and non-documents.
int DocumentSource(int kind);

// The sum of a money column of a document grid (model rows are the data
// rows): with factorCol 0 the cells of `col` read back as whole rials; else
// the cells of `factorCol` read back as whole rials, each times the cell of
// `col` read as a plain number (a fractional quantity keeps its fraction),
// rounded once at the end.
qint64 SumFaktorColumn(const QAbstractItemModel &grid, int col, int factorCol = 0);
