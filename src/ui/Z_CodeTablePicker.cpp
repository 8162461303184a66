/*
 * Keeps a code box, a name box and the remembered key m_key together for one code table described
 * by m_kind. Setting an id or a code fills the boxes from a query, while id() and keyCode() go the
 * other way and query again from the code box, replacing m_key. Table and column names are put
 * into the SQL text because they cannot be bound; codes and ids are bound values.
 */
#include "ui/Z_CodeTablePicker.h"

#include "ui/SelectionContext.h"

#include <QLineEdit>

using PickerData::isEmptyValue;

Z_CodeTablePicker::Z_CodeTablePicker(const CodeTableKind &kind, QWidget *parent)
    : PickerFrame(parent)
    , m_kind(kind)
{
    SetCaption(kind.caption);
    codeBox()->setMaxLength(7);
}

// The second column selected is the id for id-keyed tables and the code for the others, so row[1]
// is the key in both cases. Without a match the name stays empty and m_key is not touched.
void Z_CodeTablePicker::lookupByCode(qint64 code)
{
    nameBox()->clear();
    const QString sql =
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
            .arg(QLatin1String(m_kind.nameCol), QLatin1String(m_kind.idKeyed ? m_kind.idCol : m_kind.codeCol),
                 QLatin1String(m_kind.table), QLatin1String(m_kind.codeCol));
    // An id-keyed table is not asked for code 0 or below; a code-keyed one is.
    if (m_kind.idKeyed && code <= 0)
        return;
    const QVariantList row = PickerData::findRow(sql, {code});
    if (row.size() >= 2) {
        nameBox()->setText(row[0].toString());
        m_key = row[1];
    }
    // The number is written back whether or not a row was found, so 007 becomes 7.
    if (!m_kind.idKeyed)
        codeBox()->setText(QString::number(code));
}

// Fills both boxes, or clears both when the id is not positive or has no row. m_key remains what
// setId put there.
void Z_CodeTablePicker::lookupById(qint64 id)
{
    nameBox()->clear();
    if (id > 0) {
        const QVariantList row =
            PickerData::findRow(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                    .arg(QLatin1String(m_kind.nameCol), QLatin1String(m_kind.codeCol),
                                         QLatin1String(m_kind.table), QLatin1String(m_kind.idCol)),
                                {id});
        if (row.size() >= 2) {
            nameBox()->setText(row[0].toString());
            codeBox()->setText(row[1].toString());
            return;
        }
    }
    codeBox()->clear();
}

QVariant Z_CodeTablePicker::id()
{
    const qint64 c = codeValue();
    // Code 0, which an empty box also gives, is answered with key 0 without a query.
    m_key = c == 0 ? QVariant(0)
                   : PickerData::findValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                               .arg(QLatin1String(m_kind.idCol), QLatin1String(m_kind.table),
                                                    QLatin1String(m_kind.codeCol)),
                                           {c});
    return m_key;
}

void Z_CodeTablePicker::setId(const QVariant &id)
{
    m_key = id;
    if (isEmptyValue(id))
        Claer();
    else
        lookupById(id.toLongLong());
}

void Z_CodeTablePicker::setCode(const QVariant &code)
{
    putCode(code);
    if (isEmptyValue(code)) {
        nameBox()->clear();
        m_key = 0;
    } else {
        lookupByCode(PickerData::leadingNumber(code.toString()));
    }
}

QVariant Z_CodeTablePicker::keyCode()
{
    const qint64 c = codeValue();
    m_key = c == 0 ? QVariant(0)
                   : PickerData::findValue(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                                               .arg(QLatin1String(m_kind.codeCol), QLatin1String(m_kind.table)),
                                           {c});
    return m_key;
}

void Z_CodeTablePicker::setKeyCode(const QVariant &code)
{
    // The key is stored before the lookup, so storedKey() returns it even when the table has no
    // such row.
    m_key = code;
    if (isEmptyValue(code))
        Claer();
    else
        lookupByCode(PickerData::leadingNumber(code.toString()));
}

void Z_CodeTablePicker::Claer()
{
    PickerFrame::Claer();
    // Clearing leaves an invalid QVariant, unlike the 0 that setCode and noSelection store.
    m_key = QVariant();
}

void Z_CodeTablePicker::focusEntered()
{
    // Only real rows count: key 0 is the table's hidden placeholder.
    const QString keyCol = QLatin1String(m_kind.idKeyed ? m_kind.idCol : m_kind.codeCol);
    // Counted at each entry, so rows added since the last one are noticed.
    const QVariant rows = PickerData::findValue(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 <> 0").arg(QLatin1String(m_kind.table), keyCol));
    if (rows.toLongLong() == 0)
        emit KeyLost();
}

void Z_CodeTablePicker::finder()
{
    // The opener is read through the member pointer at each call, so one installed after this
    // picker was built is still found. An empty std::function must not be called.
    const auto &open = Vouchers().*(m_kind.opener);
    if (!open)
        return;
    takeFinderAnswer(open(hostWindow(), true));
}
