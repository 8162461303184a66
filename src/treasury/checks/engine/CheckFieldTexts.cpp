/*
 * Turns the values of one check into the texts printed on it. FieldSourceOf gathers the print
 * buffer and the treasury marks into one source, and BuildFieldTexts composes the fields from it.
 * The amount arrives as text and is parsed first, because three fields and the amount in words
 * depend on it.
 */
#include "treasury/checks/engine/CheckFieldTexts.h"

#include "core/PersianDate.h"
#include "platform/NumberToWords.h"
#include "treasury/checks/engine/CheckPrintBuffer.h"
#include "treasury/checks/engine/CheckPrintServices.h"
#include "treasury/checks/engine/CheckPrintTexts.h"

#include <QRegularExpression>

namespace {

// The amount as the buffer holds it: plain digits, perhaps grouped.
bool readAmount(const QString &text, qint64 *amount)
{
    QString digits = text.trimmed();
    digits.remove(QLatin1Char(','));
    // At most 18 digits are let through, and these fit a qint64, so the conversion below cannot
    // overflow. "1,250,000" passes as 1250000; "12.5" and empty text are refused.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!whole.match(digits).hasMatch())
        return false;
    bool ok = false;
    *amount = digits.toLongLong(&ok);
    return ok;
}

} // namespace

QString GroupedAmount(qint64 amount)
{
    if (amount == 0)
        return {};
    const bool negative = amount < 0;
    // The sign is taken off before grouping; otherwise -123456 would become "-,123,456".
    QString digits = QString::number(negative ? -amount : amount);
    // Works from the right so that earlier positions stay valid: 1234567 gets a comma at 4, then
    // at 1, giving "1,234,567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

bool BuildFieldTexts(const CheckFieldSource &source, CheckFieldTextArray &texts, QString &amountWords)
{
    const NumberToWords &words = WordsConverter();
    texts[0] = source.checkDate;

    qint64 amount = 0;
    const bool amountRead = readAmount(source.amount, &amount);
    if (amountRead) {
        const QString digits = QString::number(amount);
        QString spelled = words.convert(digits, 8);
        if (source.toman) {
            // Ten rials make one toman: 12345 is spelled as 1234 tomans and 5 rials, while 12340
            // has no rial part.
            const qint64 tomans = amount / 10;
            const qint64 rials = amount - 10 * tomans;
            spelled += CheckPrintText::TomanJoin + words.convert(QString::number(tomans), 2);
            if (rials > 0)
                spelled += CheckPrintText::RialJoin + words.convert(QString::number(rials), 1);
        }
        amountWords = spelled;
        // `spelled` already includes the toman equivalent when it was asked for, so both this line
        // and `amountWords` carry it.
        texts[1] = source.harf + QLatin1Char(' ') + spelled + QLatin1Char(' ') + source.harf;
        // For an amount of 0 the grouped digits are empty, leaving only the lead and the marks
        // here and in field 4.
        texts[3] = CheckPrintText::DigitsLead + GroupedAmount(amount) + source.adad;
        texts[4] = source.adad + GroupedAmount(amount) + CheckPrintText::RialsMark;
    }
    texts[2] = source.babat + QLatin1Char(' ') + source.payee + QLatin1Char(' ') + source.memo;
    texts[5] = source.securityCode;
    texts[6] = LongDateText(source.checkDate, 99);
    texts[7] = source.tozih;
    return amountRead;
}

CheckFieldSource FieldSourceOf(const CheckPrintRecord &buffer, const TreasuryPrintMarks &marks, bool toman)
{
    CheckFieldSource s;
    s.amount = buffer.Amount;
    s.checkDate = buffer.CheckDate;
    s.payee = buffer.Payee;
    s.memo = buffer.Memo;
    s.securityCode = buffer.SecurityCode;
    s.harf = marks.harf;
    s.babat = marks.babat;
    s.adad = marks.adad;
    s.tozih = marks.tozih;
    s.toman = toman;
    return s;
}
