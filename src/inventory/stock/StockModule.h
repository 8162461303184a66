#pragma once

// Stock notes and production formulas: the conversion and production note
// windows, the note line dialog, the formula list and editor, the note
// print.
void InstallStockModule();
