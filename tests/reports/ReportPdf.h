#pragma once

#include <QDir>
#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Reading printed reports back: the text of a PDF (pdftotext, installed by
// scripts/setup) folded so that what the font's glyphs give back compares
// with the program's texts.
namespace ReportPdf {

// The letters the program writes (Arabic Yeh and Kaf), presentation forms
// turned back into letters, without the direction marks and without blanks
// (the tool puts blanks between glyphs where their positions suggest one).
inline QString fold(const QString &text)
{
    QString t = text.normalized(QString::NormalizationForm_KC);
    t.replace(QChar(0x06CC), QChar(0x064A)).replace(QChar(0x06A9), QChar(0x0643));
    static const QRegularExpression marks(QStringLiteral("[\\s\\x{200C}-\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return t.remove(marks);
}

// The text of `pdf` (pages first to last; 0 for all) in reading order,
// folded; empty when the tool did not run. The tool lays each printed line
// out left to right, so the cells of a line (apart by two blanks or more)
// are taken from the right.
inline QString text(const QString &pdf, int first = 0, int last = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    QStringList lines;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        QStringList cells = line.trimmed().split(gap, Qt::SkipEmptyParts);
        std::reverse(cells.begin(), cells.end());
        lines << cells.join(QLatin1Char(' '));
    }
    return fold(lines.join(QLatin1Char('\n')));
}

// MV_REPORT_PDF names a folder that keeps the prints of a run for a look.
inline void keep(const QString &pdf)
{
    const QString folder = qEnvironmentVariable("MV_REPORT_PDF");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(QFileInfo(pdf).fileName());
    QFile::remove(target);
    QFile::copy(pdf, target);
}

inline int pages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Empty when every text of `expected` is found in `text` in that order;
// otherwise the first one missing or out of order.
inline QString missingInOrder(const QString &text, const QStringList &expected)
{
    qsizetype from = 0;
    for (const QString &e : expected) {
        const qsizetype at = text.indexOf(fold(e), from);
        if (at < 0)
            return e;
        from = at + fold(e).size();
    }
    return {};
}

inline int count(const QString &text, const QString &what)
{
    return int(text.count(fold(what)));
}

} // namespace ReportPdf
