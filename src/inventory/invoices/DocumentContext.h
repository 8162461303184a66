#pragma once

#include <QString>

// The document windows' shared state, beside CurFaktorKind: the stored
// document the editor opened next loads (0 a new one), whether a list opened
// it to edit a listed document (Cancel then closes it), and what the
// editor reports back.
struct DocumentContext
{
    qint64 CurFaktorID = 0; // the invoice frm_A_Faktor loads
    bool OpenedForEdit = false;
    bool FaktorSaved = false;
    QString PartyLabel;       // of the last kind given to FaktorTitle
    qint64 CurKhadamatID = 0; // the service invoice frm_KH_Khadamat loads
};
DocumentContext &Documents();

// The kind's title; sets Documents().PartyLabel. Any other number gives ""
// and leaves the label as it was.
QString FaktorTitle(int kind);
