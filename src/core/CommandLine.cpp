/*
 * Turns the process's arguments into a request that start-up can carry out later, and wipes a
 * login password from argv. The arguments are first cut into pieces, then the pieces are read in
 * order, each switch stepping over the values it takes. The wiping repeats both steps on the raw
 * bytes, so a change to the separators, the limit or the number of values a switch takes has to be
 * made in both places.
 */
#include "core/CommandLine.h"

#include <QList>
#include <algorithm>

QStringList GetCommandArgs(const QStringList &processArgs)
{
    QStringList args;
    for (const QString &processArg : processArgs) {
        QString current;
        bool inArg = false;
        // Adds a piece only if a character has started one, so "a,,b" gives two pieces and a
        // trailing comma adds none.
        auto finish = [&] {
            if (inArg)
                args << current;
            current.clear();
            inArg = false;
        };
        for (const QChar c : processArg) {
            if (c == QLatin1Char(',') || c == QLatin1Char('\t')) {
                finish();
                continue;
            }
            if (!inArg) {
                // Tested when a further piece starts, so the tenth is taken whole and an eleventh
                // ends the work.
                if (args.size() >= MaxCommandArgs)
                    return args;
                inArg = true;
            }
            current += c;
        }
        finish();
        if (args.size() >= MaxCommandArgs)
            break;
    }
    return args;
}

bool CommandLineRequest::isEmpty() const
{
    return !help && !login && statements.isEmpty() && !restoreRequested && incomplete.isEmpty();
}

QString BackupFileArgument(const QString &arg)
{
    QString path = arg.trimmed();
    if (path.size() <= 5)
        return {};
    if (path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2).trimmed();
    // Measured again without quotes and outer blanks: "a.BAK" has five characters and is refused,
    // "ab.BAK" is accepted.
    if (path.size() <= 5 || !path.endsWith(QLatin1String(".BAK"), Qt::CaseInsensitive))
        return {};
    return path;
}

CommandLineRequest ParseCommandLine(const QStringList &args)
{
    CommandLineRequest r;
    const auto value = [&args](qsizetype i) { return args.at(i).trimmed(); };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString word = args.at(i).trimmed().toUpper();
        const qsizetype left = args.size() - i - 1;
        if (word == QLatin1String("/U") || word == QLatin1String("-U")) {
            // With one value too few the reading stops, so the piece that is left is not looked at
            // as a switch or a backup file.
            if (left < 2) {
                r.incomplete << word;
                break;
            }
            r.login = true;
            r.loginCode = value(i + 1);
            r.loginPassword = value(i + 2);
            i += 2;
        } else if (word == QLatin1String("/R") || word == QLatin1String("-R")) {
            if (left < 2) {
                r.incomplete << word;
                break;
            }
            r.restoreDb = value(i + 1);
            const QString quoted = BackupFileArgument(args.at(i + 2));
            // After "/R" the file need not end in ".BAK": any other name is taken as it stands,
            // only trimmed.
            r.restoreFile = quoted.isEmpty() ? value(i + 2) : quoted;
            r.restoreRequested = true;
            i += 2;
        } else if (word == QLatin1String("/S") || word == QLatin1String("-S")) {
            if (left < 1) {
                r.incomplete << word;
                break;
            }
            if (!value(i + 1).isEmpty())
                r.statements << value(i + 1);
            i += 1;
        } else if (word == QLatin1String("/H") || word == QLatin1String("-H") || word == QLatin1String("/?")) {
            r.help = true;
        } else {
            const QString file = BackupFileArgument(args.at(i));
            if (!file.isEmpty()) {
                r.restoreFile = file;
                // A file given on its own names no database, so one left by an earlier "/R" must
                // not stay with it.
                r.restoreDb.clear();
                r.restoreRequested = true;
            }
        }
    }
    return r;
}

int ScrubLoginPassword(int argc, char **argv)
{
    // The pieces as GetCommandArgs cuts them, as places in argv. A comma and
    // a tab are single bytes in UTF-8 and never part of another character.
    struct Piece
    {
        char *begin;
        qsizetype size;
    };
    QList<Piece> pieces;
    for (int a = 1; a < argc && pieces.size() < MaxCommandArgs; ++a) {
        char *p = argv[a];
        if (!p)
            continue;
        char *start = nullptr;
        // The closing zero byte counts as an end too, so the last piece is stored before the loop
        // stops. "/U,ab" gives two pieces of two bytes each.
        for (;; ++p) {
            const bool end = *p == '\0' || *p == ',' || *p == '\t';
            if (end && start) {
                pieces.append({start, p - start});
                start = nullptr;
                if (pieces.size() >= MaxCommandArgs)
                    break;
            } else if (!end && !start) {
                start = p;
            }
            if (*p == '\0')
                break;
        }
    }
    const auto word = [&](qsizetype i) {
        return QString::fromLocal8Bit(pieces.at(i).begin, pieces.at(i).size).trimmed().toUpper();
    };
    // The same walk as ParseCommandLine, so that a value is never taken for a switch.
    int cleared = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString w = word(i);
        const qsizetype left = pieces.size() - i - 1;
        if (w == QLatin1String("/U") || w == QLatin1String("-U")) {
            if (left < 2)
                break;
            const Piece &password = pieces.at(i + 2);
            // Written straight into argv, since a QString would only be a copy. All pieces were
            // cut beforehand, so the new zero bytes do not disturb the rest of the walk.
            std::fill(password.begin, password.begin + password.size, '\0');
            ++cleared;
            i += 2;
        } else if (w == QLatin1String("/R") || w == QLatin1String("-R")) {
            if (left < 2)
                break;
            // Steps over both values, so a database called "/U" does not cause the pieces after it
            // to be wiped.
            i += 2;
        } else if (w == QLatin1String("/S") || w == QLatin1String("-S")) {
            if (left < 1)
                break;
            i += 1;
        }
    }
    return cleared;
}

QString CommandLineHelpText(const QString &vendorLine)
{
    const QString crlf = QStringLiteral("\r\n");
    return vendorLine + crlf + crlf + QStringLiteral("Command Line Arguments Help:") + crlf +
           QStringLiteral("   /H                                                         (Help Command)") + crlf +
           QStringLiteral("   /U, Username, Pasword                       (Fast User Mode)") + crlf +
           QStringLiteral("   /R, Database Name, BackUp File Dir    (Restore Databae From Back Up File)") + crlf;
}
