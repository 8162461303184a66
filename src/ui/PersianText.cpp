/*
 * Folds Persian Yeh and Kaf to their Arabic forms, both in typed text and inside SQL, so that the
 * two sides of a name filter compare equal.
 */
#include "ui/PersianText.h"

namespace {
constexpr char16_t PersianYeh = 0x06CC;
constexpr char16_t ArabicYeh = 0x064A;
constexpr char16_t PersianKaf = 0x06A9;
constexpr char16_t ArabicKaf = 0x0643;
} // namespace

QString FoldPersianLetters(const QString &text)
{
    QString out = text;
    out.replace(QChar(PersianYeh), QChar(ArabicYeh));
    out.replace(QChar(PersianKaf), QChar(ArabicKaf));
    return out;
}

QString FoldedColumnSql(const QString &column)
{
    return QStringLiteral("REPLACE(REPLACE(%1, '%2', '%3'), '%4', '%5')")
        .arg(column, QString(QChar(PersianYeh)), QString(QChar(ArabicYeh)), QString(QChar(PersianKaf)),
             QString(QChar(ArabicKaf)));
}

QString ContainsPattern(const QString &typed)
{
    QString escaped;
    for (const QChar c : FoldPersianLetters(typed)) {
        // The escape character is escaped too: "a_b!" becomes "%a!_b!!%". Empty text gives "%%",
        // which matches every non-null name.
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}
