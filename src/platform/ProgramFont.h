#pragma once

#include <QString>

// Loads the Persian font compiled into the program and maps the font names
// the windows are laid out in ("Traffic", "H_Traffic", ...) onto it.
// Needs a QGuiApplication. Returns the family name actually loaded.
QString InstallProgramFont();
