/*
 * Loads, lists and saves check print layouts: a K_Desing row holds a layout's name, size and
 * picture, and K_Tarh rows hold its fields. Loading lays the stored rows over the default layout.
 * Saving finds the layout by name, writes its head row and then replaces its field rows, all in
 * one transaction. Loading and saving share one column list, so its order, the read positions and
 * the bound values have to change together. The caller's layout is changed only on success.
 */
#include "treasury/checks/engine/CheckLayouts.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace {

// Colours, bold, italic, size and print are not set here and keep the defaults of CheckField.
CheckField field(double left, double top, double width, double height, const char *font, int align = 1)
{
    CheckField f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    f.font = QString::fromLatin1(font);
    f.align = align;
    return f;
}

// Load reads these 13 columns by position, 0 for the index up to 12 for Print_Tr. Save puts ID_Ds
// in front, which makes the 14 marks of its insert.
const QString FieldColumns = QStringLiteral("Index_Tr, Left_Tr, Top_Tr, Width_Tr, Height_Tr, Fore_Tr, Back_Tr, "
                                            "Align_Tr, Font_Tr, Bold_Tr, Italic_Tr, Size_Tr, Print_Tr");

} // namespace

CheckLayout DefaultCheckLayout()
{
    CheckLayout layout;
    auto &f = layout.fields;
    f[0] = field(7680, 720, 1380, 375, "B Traffic");
    f[1] = field(360, 1320, 7020, 500, "IranNastaliq");
    f[2] = field(360, 1920, 7620, 500, "IranNastaliq");
    f[3] = field(240, 3240, 2100, 375, "B Traffic");
    f[3].back = 0x00C0C0C0u;
    f[4] = field(240, 2760, 2580, 375, "NI7SEG");
    f[4].bold = true;
    // Light text on a black ground, the reverse of a normal field.
    f[4].back = 0x00000000u;
    f[4].fore = 0x00E0E0E0u;
    f[5] = field(3480, 3360, 2220, 255, "MICR65");
    f[5].bold = true;
    f[6] = field(4680, 120, 4380, 600, "IranNastaliq");
    f[7] = field(4425, 2640, 2490, 555, "IranNastaliq", 2);
    return layout;
}

// Turns a stored colour, which has red in its lowest byte, into the usual RGB order: 0x000000FF
// becomes 0xFF0000, pure red.
quint32 CheckColourRgb(quint32 value)
{
    // A set top bit marks a system colour number, not a mixture of red, green and blue. Window
    // text becomes black and any other system colour white.
    if (value & 0x80000000u)
        return value == SysWindowText ? 0x000000u : 0xFFFFFFu;
    const quint32 r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

LayoutFind LoadCheckLayout(Database &db, const QString &name, CheckLayout *layout, QString *error)
{
    // The layout is looked up by its name; its id is needed for the second read, which fetches the
    // fields.
    const DbResult head = Sql::first(
        db, QStringLiteral("SELECT ID_Ds, Name_Ds, Width_Ds, Height_Ds, Pic_Ds FROM K_Desing WHERE Name_Ds = ?"),
        {name});
    if (!head.ok) {
        Sql::TellError(error, head);
        return LayoutFind::Failed;
    }
    if (!head.found)
        return LayoutFind::Missing;

    // Starting from the defaults gives a field without a stored row its standard place and font.
    // The work is done on a local copy, so a failure while reading the fields leaves the caller's
    // layout as it was.
    CheckLayout loaded = DefaultCheckLayout();
    loaded.id = head.toInt(0);
    loaded.name = head.value(1).toString();
    loaded.width = head.value(2).toDouble();
    loaded.height = head.value(3).toDouble();
    loaded.picture = head.value(4).toString();

    // Each row goes to the field its index names, whatever order the rows
    // come back in; an index outside 0..7 is not a field of the layout.
    const DbResult rows = Sql::forEach(
        db, QStringLiteral("SELECT ") + FieldColumns + QStringLiteral(" FROM K_Tarh WHERE ID_Ds = ? ORDER BY Index_Tr"),
        {loaded.id}, [&loaded](const QSqlQuery &q) {
            const int index = q.value(0).toInt();
            if (index < 0 || index >= CheckFieldCount)
                return true;
            CheckField &f = loaded.fields[size_t(index)];
            f.left = q.value(1).toDouble();
            f.top = q.value(2).toDouble();
            f.width = q.value(3).toDouble();
            f.height = q.value(4).toDouble();
            // Read as 64 bits because a colour with the top bit set does not fit a signed int:
            // 0x80000008 is 2147483656. A value stored as the negative number -2147483640 gives
            // the same 32 bits after the cast.
            f.fore = quint32(q.value(5).toLongLong());
            f.back = quint32(q.value(6).toLongLong());
            f.align = q.value(7).toInt();
            f.font = q.value(8).toString();
            f.bold = q.value(9).toInt() != 0;
            f.italic = q.value(10).toInt() != 0;
            f.size = q.value(11).toDouble();
            f.print = q.value(12).toString();
            return true;
        });
    if (!rows.ok) {
        Sql::TellError(error, rows);
        return LayoutFind::Failed;
    }
    *layout = loaded;
    return LayoutFind::Found;
}

DbResult CheckLayoutNames(Database &db, QStringList *names)
{
    // Cleared first, so the list never mixes with names from an earlier call; after a failed read
    // it may be empty or incomplete.
    names->clear();
    return Sql::forEach(db, QStringLiteral("SELECT Name_Ds FROM K_Desing ORDER BY Name_Ds"), {},
                        [names](const QSqlQuery &q) {
                            names->append(q.value(0).toString());
                            return true;
                        });
}

// The name decides what is written, and the id in `layout` is not consulted. Saving a loaded
// layout under a new name therefore adds a second layout and leaves the first one alone.
LayoutSave SaveCheckLayout(Database &db, CheckLayout *layout, bool replaceExisting, QString *error)
{
    Transaction tx(db);
    const DbResult existing =
        Sql::first(db, QStringLiteral("SELECT ID_Ds FROM K_Desing WHERE Name_Ds = ?"), {layout->name});
    if (!existing.ok) {
        Sql::TellError(error, existing);
        return LayoutSave::Failed;
    }
    qint64 id = 0;
    if (existing.found) {
        // Without permission to replace, nothing is written; the same call with `replaceExisting`
        // true then overwrites the layout.
        if (!replaceExisting) {
            tx.rollback();
            return LayoutSave::NameTaken;
        }
        // The existing row keeps its id and name; only its size and picture are updated.
        id = existing.toInt(0);
        const DbResult head =
            Sql::exec(db, QStringLiteral("UPDATE K_Desing SET Width_Ds = ?, Height_Ds = ?, Pic_Ds = ? WHERE ID_Ds = ?"),
                      {layout->width, layout->height, layout->picture, id});
        if (!head.ok) {
            Sql::TellError(error, head);
            return LayoutSave::Failed;
        }
    } else {
        const DbResult head =
            Sql::exec(db,
                      QStringLiteral("INSERT INTO K_Desing (Name_Ds, Width_Ds, Height_Ds, Pic_Ds) VALUES (?, ?, ?, ?) "
                                     "RETURNING ID_Ds"),
                      {layout->name, layout->width, layout->height, layout->picture});
        // A missing row counts as a failure too, since the field rows below cannot be written
        // without the new id.
        if (!head.ok || !head.found) {
            Sql::TellError(error, head);
            return LayoutSave::Failed;
        }
        id = head.toInt(0);
    }

    // The old fields are removed and written afresh, so afterwards the layout has exactly one row
    // for each index from 0 to 7, even if some were missing before. For a new layout this deletes
    // nothing.
    const DbResult cleared = Sql::exec(db, QStringLiteral("DELETE FROM K_Tarh WHERE ID_Ds = ?"), {id});
    if (!cleared.ok) {
        Sql::TellError(error, cleared);
        return LayoutSave::Failed;
    }
    const QString insert = QStringLiteral("INSERT INTO K_Tarh (ID_Ds, ") + FieldColumns +
                           QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < CheckFieldCount; ++i) {
        const CheckField &f = layout->fields[size_t(i)];
        // The order follows ID_Ds and then FieldColumns. Colours are widened to qint64 so that a
        // system colour such as 0x80000008 is bound as a positive number.
        const DbResult row = Sql::exec(db, insert,
                                       {id, i, f.left, f.top, f.width, f.height, qint64(f.fore), qint64(f.back),
                                        f.align, f.font, f.bold ? 1 : 0, f.italic ? 1 : 0, f.size, f.print});
        if (!row.ok) {
            Sql::TellError(error, row);
            return LayoutSave::Failed;
        }
    }
    if (!tx.commit()) {
        // The connection's error text is used only when no message has been set already.
        if (error && error->isEmpty())
            *error = db.lastError().text();
        return LayoutSave::Failed;
    }
    // Set only after the commit, so a failed save does not leave the layout with an id that was
    // never stored.
    layout->id = id;
    return LayoutSave::Saved;
}
