#pragma once

#include "core/Sql.h"
#include "treasury/checks/engine/CheckFieldTexts.h"

#include <QString>
#include <QStringList>
#include <array>

class Database;

// Check layouts: where each of the eight texts of a check lies on one
// bank's check form. Positions and sizes are twips (567 to the centimetre)
// from the top-left corner of the check surface; colours are 0x00BBGGRR or
// a system colour with the high bit set.
inline constexpr double TwipsPerMm = 56.7;
inline constexpr quint32 SysWindowColour = 0x80000005u; // window background
inline constexpr quint32 SysWindowText = 0x80000008u;   // window text
inline constexpr quint32 WhiteColour = 0x00FFFFFFu;
// The designer's rulers are this thick; the toolbar strip is above them.
inline constexpr double RulerTwips = 400;
inline constexpr double ToolbarTwips = 500;

struct CheckField
{
    double left = 0, top = 0, width = 0, height = 0;
    quint32 fore = SysWindowText;
    quint32 back = SysWindowColour;
    int align = 1; // 0 left, 1 right, 2 centre
    QString font;
    bool bold = false;
    bool italic = false;
    double size = 12; // points
    QString print = QStringLiteral("TRUE");

    // The print flag, read in any letter case.
    bool printed() const { return print.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }
    // White and the system window colour draw no background.
    bool transparent() const { return back == WhiteColour || back == SysWindowColour; }
};

struct CheckLayout
{
    qint64 id = 0;        // K_Desing.ID_Ds; 0 before the first save
    QString name;         // Name_Ds
    double width = 10000; // the designer's outer size in twips
    double height = 5500;
    QString picture; // check image; "\..." is relative to the program folder
    std::array<CheckField, CheckFieldCount> fields;

    // The check surface: the designer's area right of the vertical ruler
    // and below the horizontal one.
    double surfaceWidth() const { return width - RulerTwips; }
    double surfaceHeight() const { return height - RulerTwips - ToolbarTwips; }
};

// A new layout: the eight fields at their starting places and fonts.
CheckLayout DefaultCheckLayout();

// A colour value of the layouts as RGB (system colours as the window shows
// them: black text on white).
quint32 CheckColourRgb(quint32 value);

enum class LayoutFind { Found, Missing, Failed };
// Reads the layout named `name` (the name is bound). Fields are applied by
// their stored index; a field without a row keeps its starting values.
LayoutFind LoadCheckLayout(Database &db, const QString &name, CheckLayout *layout, QString *error = nullptr);

// The layout names in name order.
DbResult CheckLayoutNames(Database &db, QStringList *names);

enum class LayoutSave { Saved, NameTaken, Failed };
// Stores `layout` under layout->name in one transaction: its K_Desing row
// (added, or the row of that name rewritten) and its eight K_Tarh rows
// (all replaced). A name already used by another layout is refused with
// NameTaken unless `replaceExisting`, which rewrites that layout. On Saved
// layout->id holds the row's key; on anything else nothing has changed.
LayoutSave SaveCheckLayout(Database &db, CheckLayout *layout, bool replaceExisting, QString *error = nullptr);
