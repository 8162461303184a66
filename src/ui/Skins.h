#pragma once

#include <QString>

// The twelve window skins, Qt style sheets compiled into the program and
// picked by index 0 to 11 (the user sees the index plus one).
inline constexpr int SkinCount = 12;

// The skin's name ("webII", "chizh", ...); empty outside 0 to 11.
QString SkinName(int index);

// The style sheet of skin `index`; empty outside 0 to 11.
QString SkinStyleSheet(int index);
