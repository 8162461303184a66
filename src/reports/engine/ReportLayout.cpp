/*
 * Turns the text of a report layout into a ReportLayout and lists the fields its texts name.
 * ParseReportLayout goes line by line and remembers the current band between lines: a band line
 * switches it, and the item lines after it are appended to that band's list, or to the columns for
 * the detail band. readOptions collects a line's options in one struct, from which itemOf or the
 * column branch takes what it needs. FieldsOfLayout then works on a parsed layout, so that its
 * field names can be checked against the data before drawing.
 */
#include "reports/engine/ReportLayout.h"

#include <QRegularExpression>

namespace {

// None stands both for the lines before the first band line and for a name that bandNamed does not
// know.
enum class Band { None, PageHeader, GroupHeader, Detail, GroupFooter, Totals, PageFooter };

Band bandNamed(const QString &name)
{
    static const QList<QPair<QString, Band>> bands = {
        {QStringLiteral("pageheader"), Band::PageHeader},   {QStringLiteral("groupheader"), Band::GroupHeader},
        {QStringLiteral("detail"), Band::Detail},           {QStringLiteral("groupfooter"), Band::GroupFooter},
        {QStringLiteral("totals"), Band::Totals},           {QStringLiteral("pagefooter"), Band::PageFooter},
    };
    for (const auto &b : bands)
        if (b.first.compare(name, Qt::CaseInsensitive) == 0)
            return b.second;
    return Band::None;
}

// Expects the value in lower case, which readOptions sees to. On false *align keeps what it had.
bool readAlign(const QString &value, Qt::Alignment *align)
{
    if (value == QLatin1String("right"))
        *align = Qt::AlignRight;
    else if (value == QLatin1String("left"))
        *align = Qt::AlignLeft;
    else if (value == QLatin1String("center"))
        *align = Qt::AlignHCenter;
    else
        return false;
    return true;
}

// The values that hold when a line leaves an option out. A size of 0 means the layout's base size
// and cannot be written in a layout, since readOptions wants a size above 0.
struct Options
{
    Qt::Alignment align = Qt::AlignRight;
    qreal size = 0;
    qreal share = 1;
    bool bold = false, frame = false, shade = false, amount = false, total = false;
};

// Reads "key=value" and flag words; false with the word it did not know.
bool readOptions(const QStringList &words, Options *o, QString *bad)
{
    for (const QString &w : words) {
        // "size=11" gives eq 4, key "size" and value "11"; a plain flag such as "bold" gives eq -1
        // and an empty value.
        const int eq = w.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? w : w.left(eq)).toLower();
        const QString value = eq < 0 ? QString() : w.mid(eq + 1).toLower();
        bool ok = true;
        // Testing eq keeps the two forms apart: "align" without a value and "bold=1" both end in
        // the refusal. When a key is given twice, the later value counts.
        if (key == QLatin1String("align") && eq > 0)
            ok = readAlign(value, &o->align);
        else if (key == QLatin1String("size") && eq > 0)
            o->size = value.toDouble(&ok), ok = ok && o->size > 0 && o->size < 100;
        else if (key == QLatin1String("share") && eq > 0)
            o->share = value.toDouble(&ok), ok = ok && o->share > 0;
        else if (eq < 0 && key == QLatin1String("bold"))
            o->bold = true;
        else if (eq < 0 && key == QLatin1String("frame"))
            o->frame = true;
        else if (eq < 0 && key == QLatin1String("shade"))
            o->shade = true;
        else if (eq < 0 && key == QLatin1String("amount"))
            o->amount = true;
        else if (eq < 0 && key == QLatin1String("total"))
            o->total = true;
        else
            ok = false;
        // The word is reported as it was typed, not in the lower case used for comparing.
        if (!ok) {
            *bad = w;
            return false;
        }
    }
    return true;
}

// Copies the options that apply to band items. share, amount and total are accepted on these lines
// too, but have an effect only on a column.
LayoutItem itemOf(ItemKind kind, const Options &o, const QStringList &texts)
{
    LayoutItem item;
    item.kind = kind;
    item.align = o.align;
    item.size = o.size;
    item.bold = o.bold;
    item.frame = o.frame;
    item.shade = o.shade;
    item.texts = texts;
    return item;
}

} // namespace

// The layout is built in a local and copied to `out` at the very end, so a refused text leaves the
// caller's layout as it was. `error` may be null.
bool ParseReportLayout(const QString &text, ReportLayout *out, QString *error)
{
    ReportLayout layout;
    Band band = Band::None;
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto fail = [&](int n, const QString &what) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(n + 1).arg(what);
        return false;
    };
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also takes off the "\r" that Windows line ends leave before each "\n".
        const QString raw = lines.at(n).trimmed();
        if (raw.isEmpty() || raw.startsWith(QLatin1Char('#')))
            continue;
        // The part before the first "|" holds the keyword and options; the
        // parts after it are texts.
        const int bar = raw.indexOf(QLatin1Char('|'));
        const QString head = bar < 0 ? raw : raw.left(bar).trimmed();
        // "cells bold | A | | B" gives the head "cells bold" and the texts "A", "" and "B". The
        // empty part is kept, so it still takes up a cell, and a bar with nothing after it gives
        // one empty text rather than none.
        QStringList texts;
        if (bar >= 0)
            for (const QString &t : raw.mid(bar + 1).split(QLatin1Char('|')))
                texts << t.trimmed();
        QStringList words = head.split(blanks, Qt::SkipEmptyParts);
        // Reached only by a line that begins with "|", since blank lines were skipped above.
        if (words.isEmpty())
            return fail(n, QStringLiteral("a line without a keyword"));
        const QString keyword = words.takeFirst().toLower();

        if (keyword == QLatin1String("layout") || keyword == QLatin1String("source") ||
            keyword == QLatin1String("group")) {
            if (words.size() != 1 || bar >= 0)
                return fail(n, keyword + QStringLiteral(" takes one name"));
            if (keyword == QLatin1String("layout"))
                layout.name = words.first();
            else if (keyword == QLatin1String("source"))
                layout.source = words.first();
            else
                layout.groupColumn = words.first();
            continue;
        }
        if (keyword == QLatin1String("page")) {
            // Settings may come in any order, and those not named keep the defaults of
            // ReportLayout. For "margin=12" the text after the seventh character, "12", is read as
            // the number.
            for (const QString &w : words) {
                const QString lw = w.toLower();
                bool ok = true;
                if (lw == QLatin1String("a4"))
                    layout.pageSize = QPageSize::A4;
                else if (lw == QLatin1String("a5"))
                    layout.pageSize = QPageSize::A5;
                else if (lw == QLatin1String("a3"))
                    layout.pageSize = QPageSize::A3;
                else if (lw == QLatin1String("letter"))
                    layout.pageSize = QPageSize::Letter;
                else if (lw == QLatin1String("portrait"))
                    layout.orientation = QPageLayout::Portrait;
                else if (lw == QLatin1String("landscape"))
                    layout.orientation = QPageLayout::Landscape;
                else if (lw.startsWith(QLatin1String("margin=")))
                    layout.marginMm = lw.mid(7).toDouble(&ok), ok = ok && layout.marginMm >= 0 && layout.marginMm < 60;
                else if (lw.startsWith(QLatin1String("font=")))
                    layout.fontSize = lw.mid(5).toDouble(&ok), ok = ok && layout.fontSize > 0 && layout.fontSize < 60;
                else
                    ok = false;
                if (!ok)
                    return fail(n, QStringLiteral("unknown page setting ") + w);
            }
            continue;
        }
        if (keyword == QLatin1String("band")) {
            // The assignment inside the condition switches the band and tests it at once. Naming a
            // band a second time appends to the same list.
            if (words.size() != 1 || (band = bandNamed(words.first())) == Band::None)
                return fail(n, QStringLiteral("unknown band"));
            continue;
        }

        // items stays null in the detail band and before the first band line. The checks below
        // rely on that to refuse items there.
        QList<LayoutItem> *items = nullptr;
        switch (band) {
        case Band::PageHeader: items = &layout.pageHeader; break;
        case Band::GroupHeader: items = &layout.groupHeader; break;
        case Band::GroupFooter: items = &layout.groupFooter; break;
        case Band::Totals: items = &layout.totals; break;
        case Band::PageFooter: items = &layout.pageFooter; break;
        case Band::Detail:
        case Band::None: break;
        }
        // Handled before readOptions, which would refuse the bare number as an unknown option.
        if (keyword == QLatin1String("space")) {
            bool ok = false;
            const qreal mm = words.size() == 1 ? words.first().toDouble(&ok) : 0;
            if (!ok || mm < 0 || !items)
                return fail(n, QStringLiteral("space takes millimetres, inside a band other than detail"));
            LayoutItem item;
            item.kind = ItemKind::Space;
            item.space = mm;
            items->append(item);
            continue;
        }

        Options o;
        QString bad;
        if (!readOptions(words, &o, &bad))
            return fail(n, QStringLiteral("unknown option ") + bad);
        if (keyword == QLatin1String("column")) {
            // The heading may be empty, but its bar may not be left out: "column | {Bed}" has one
            // text and is refused, "column | | {Bed}" has two.
            if (band != Band::Detail || texts.size() != 2)
                return fail(n, QStringLiteral("a column belongs to the detail band: column opts | heading | text"));
            LayoutColumn c;
            c.heading = texts.at(0);
            c.text = texts.at(1);
            c.share = o.share;
            c.align = o.align;
            c.amount = o.amount;
            c.total = o.total;
            layout.columns.append(c);
            continue;
        }
        // From here on items is set, so the branches below append without testing it.
        if (!items)
            return fail(n, keyword + QStringLiteral(" outside a band (or in the detail band)"));
        if (keyword == QLatin1String("line")) {
            if (texts.isEmpty())
                return fail(n, QStringLiteral("line without text"));
            // The text was split at each bar, so a line that contains bars is put together again.
            // The blanks around them are lost: "a | b" becomes "a|b".
            items->append(itemOf(ItemKind::Line, o, {texts.join(QLatin1Char('|'))}));
        } else if (keyword == QLatin1String("cells") || keyword == QLatin1String("signatures")) {
            if (texts.isEmpty())
                return fail(n, keyword + QStringLiteral(" without texts"));
            items->append(itemOf(keyword == QLatin1String("cells") ? ItemKind::Cells : ItemKind::Signatures, o, texts));
        } else if (keyword == QLatin1String("totalrow")) {
            // The label may be left out; value(0) then gives an empty text.
            items->append(itemOf(ItemKind::TotalRow, o, {texts.value(0)}));
        } else {
            return fail(n, QStringLiteral("unknown keyword ") + keyword);
        }
    }
    // The source is the one setting a layout cannot do without. The error names the last line of
    // the text, as the lack belongs to no single line.
    if (layout.source.isEmpty())
        return fail(int(lines.size()) - 1, QStringLiteral("no source"));
    *out = layout;
    return true;
}

QList<LayoutField> FieldsOfText(const QString &text)
{
    // "{Sum.Bed:words}" gives the name "Sum.Bed" and the format "words". Braces that do not fit
    // the pattern, such as "{a b}", are plain text and not a field. Engine::expand uses the same
    // pattern, and the two must stay equal, or fields would be drawn that were not checked.
    static const QRegularExpression field(QStringLiteral("\\{([A-Za-z0-9_.]+)(?::([a-z]+))?\\}"));
    QList<LayoutField> fields;
    auto it = field.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        fields.append({m.captured(1), m.captured(2)});
    }
    return fields;
}

QList<LayoutField> FieldsOfLayout(const ReportLayout &layout)
{
    QList<LayoutField> fields;
    for (const QList<LayoutItem> *band : {&layout.pageHeader, &layout.groupHeader, &layout.groupFooter,
                                          &layout.totals, &layout.pageFooter})
        for (const LayoutItem &item : *band)
            for (const QString &t : item.texts)
                fields += FieldsOfText(t);
    for (const LayoutColumn &c : layout.columns) {
        fields += FieldsOfText(c.heading);
        fields += FieldsOfText(c.text);
        // A total column sums the column its text names.
    }
    // The group column is added as a field without a format, so a check of the fields covers it as
    // well.
    if (!layout.groupColumn.isEmpty())
        fields.append({layout.groupColumn, QString()});
    return fields;
}
