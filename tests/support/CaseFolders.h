#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtTest>

// Cases kept as data: one folder per case under `root` (found beside the
// test's source), each with a case.txt of "key value..." lines; `#` starts
// a comment. AddCaseRows() makes one `folder` row per case, ReadCase() hands
// each line's key and words to `line`, which answers whether it understood
// them, and answers false (with a warning naming the line) at the first it
// did not or when there is no file.
inline void AddCaseRows(const QString &root)
{
    QTest::addColumn<QString>("folder");
    const QDir cases(root);
    const QStringList folders = cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY2(!folders.isEmpty(), qPrintable(root));
    for (const QString &name : folders)
        QTest::newRow(qPrintable(name)) << cases.filePath(name + QStringLiteral("/case.txt"));
}

template <typename Line>
bool ReadCase(const QString &path, Line &&line)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("no case file: %s", qPrintable(path));
        return false;
    }
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        QStringList words = raw.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || words[0].startsWith(QLatin1Char('#')))
            continue;
        const QString key = words.takeFirst();
        if (!line(key, words)) {
            qWarning("%s: not understood: %s", qPrintable(path), qPrintable(raw));
            return false;
        }
    }
    return true;
}
