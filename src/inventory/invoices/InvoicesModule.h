#pragma once

#include <QtGlobal>

class QWidget;

// The invoices module's install: its engine, the settings window and the
// document opener OpenFaktor.
void InstallInvoicesModule();

// Opens a document of any kind from outside a document window: with an id
// the invoice editor on that invoice, with 0 the document browser of the
// kind. CurFaktorKind is the kind while it runs and 0 afterwards. The
// editor and the browser register their openers ("frm_A_Faktor",
// "frm_A_SH_Faktor") when they come; without them nothing opens.
void OpenFaktor(QWidget *owner, int kind, qint64 id);
