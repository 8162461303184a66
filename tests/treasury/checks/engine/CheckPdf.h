/*
 * Runs pdftotext on a PDF and walks its page and word tags in the order they stand, giving a flat
 * list in which each word knows its page.
 */
#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

// The words of a printed PDF with their boxes in points from the page's
// top-left corner (pdftotext -bbox).
namespace CheckPdf {

struct Word
{
    // Counts from 1, since words() raises it at each page tag before it reads that page's words.
    int page = 0;
    QRectF box;
    QString text;
};

inline QList<Word> words(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A failed run, or one of over 60 seconds, gives the same empty list as a PDF without words.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageTag(QStringLiteral("<page "));
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> out;
    int page = 0;
    qsizetype at = 0;
    while (true) {
        const auto pm = pageTag.match(html, at);
        const auto wm = wordTag.match(html, at);
        if (!wm.hasMatch())
            break;
        // Whichever tag comes first is taken, so a page is counted before its words.
        if (pm.hasMatch() && pm.capturedStart() < wm.capturedStart()) {
            ++page;
            at = pm.capturedEnd();
            continue;
        }
        Word w;
        w.page = page;
        w.box = QRectF(QPointF(wm.captured(1).toDouble(), wm.captured(2).toDouble()),
                       QPointF(wm.captured(3).toDouble(), wm.captured(4).toDouble()));
        w.text = wm.captured(5);
        out << w;
        at = wm.capturedEnd();
    }
    return out;
}

} // namespace CheckPdf
