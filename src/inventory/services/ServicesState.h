#pragma once

#include <QtGlobal>

// The service invoice window's shared state: the invoice to load when it
// opens (set by the document list, 0 for none), whether the list opened it
// to edit a listed invoice (Cancel then closes it), and whether the line
// dialog changes the current line instead of adding one.
extern qint64 CurKhadamatID;
extern bool KhadamatOpenedForEdit;
extern bool KhadamatLineEdit;
