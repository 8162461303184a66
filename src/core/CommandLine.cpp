#include "core/CommandLine.h"

QStringList GetCommandArgs(const QStringList &processArgs)
{
    QStringList args;
    for (const QString &processArg : processArgs) {
        QString current;
        bool inArg = false;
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
                r.restoreDb.clear();
                r.restoreRequested = true;
            }
        }
    }
    return r;
}

QString CommandLineHelpText(const QString &vendorLine)
{
    const QString crlf = QStringLiteral("\r\n");
    return vendorLine + crlf + crlf + QStringLiteral("Command Line Arguments Help:") + crlf +
           QStringLiteral("   /H                                                         (Help Command)") + crlf +
           QStringLiteral("   /U, Username, Pasword                       (Fast User Mode)") + crlf +
           QStringLiteral("   /R, Database Name, BackUp File Dir    (Restore Databae From Back Up File)") + crlf;
}
