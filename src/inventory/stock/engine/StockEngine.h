#pragma once

// The stock engine's part of the stock module install: the line writer of
// stock notes (source 38) and the print source of a note. InstallStockModule
// calls it; engine tests call it alone.
void InstallStockEngine();

// The report source the note print reads: AN_H_Havale with its note.
inline constexpr const char *StockNoteSource = "StockNoteLines";
