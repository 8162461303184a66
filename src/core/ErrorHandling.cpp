/*
 * Turns failures into log lines and messages for the user, and checks single form fields before
 * their values are used. A database failure enters through HandleDbError, which sets lock
 * conflicts aside and sorts the rest by native code; other failures enter through HandleError as
 * class Other. Those two paths meet in handle, which logs first and then either shows one message
 * for a known class or goes on to the error log and the error dialog. The latest failure and the
 * latest dialog texts stay in plain globals, overwritten by the next one.
 */
#include "core/ErrorHandling.h"

#include "core/CoreServices.h"
#include "core/CoreTexts.h"
#include "core/DataAccess.h"
#include "core/MessageService.h"
#include "core/Notices.h"
#include "core/PrivateFiles.h"
#include "core/ProgramFolder.h"
#include "core/WorkingState.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QRegularExpression>
#include <QVariant>

int LastErrNumber = 0;
QString LastErrText;
QString ErrCaption;
QString ErrDetails;

namespace {
// SQLite result codes: busy and locked (the low byte of their extended
// codes), and the extended codes of the constraint family.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteCantOpen = 14;
// The constraint codes share the low byte 19 and differ above it: 275 is 1*256+19, 787 is
// 3*256+19, 1555 is 6*256+19, 2067 is 8*256+19. They must be compared whole, since the low byte
// cannot tell a duplicate key from a broken reference.
constexpr int SqliteCheck = 275;
constexpr int SqliteForeignKey = 787;
constexpr int SqlitePrimaryKey = 1555;
constexpr int SqliteUnique = 2067;

// Another workstation's open transaction held what the statement needed:
// SQLite's "busy" or "locked" (any extended code), PostgreSQL's deadlock,
// serialization failure or lock not granted.
bool isContention(const QSqlError &error, Dialect dialect)
{
    const QString code = error.nativeErrorCode().trimmed();
    if (dialect == Dialect::SQLite) {
        bool ok = false;
        const int n = code.toInt(&ok);
        // Masking keeps the primary code: 517 is 2*256+5, so it counts as busy. A code that is not
        // a number leaves ok false and is no contention.
        return ok && ((n & 0xff) == SqliteBusy || (n & 0xff) == SqliteLocked);
    }
    return code == QLatin1String("40P01") || code == QLatin1String("40001") || code == QLatin1String("55P03");
}

QString firstWord(const QString &sql)
{
    // Leading blanks are skipped, so "  delete from t" gives "DELETE"; a text that begins with a
    // bracket or a comment gives an empty word.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\w+)"));
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// Both engines report one code for either side of a broken reference, so the statement decides: a
// DELETE fails because other rows still point at the row; anything else, an empty statement
// included, is taken to name a row that is not there.
DbErrorClass foreignKeyClass(const QString &sql)
{
    return firstWord(sql) == QLatin1String("DELETE") ? DbErrorClass::RowInUse : DbErrorClass::MissingReference;
}

// Read by property name, so any QObject will do; a null window or one without a title gives an
// empty caption.
QString captionOf(QObject *window)
{
    return window ? window->property("windowTitle").toString() : QString();
}

QString errorFolder()
{
    return ErrorDir.isEmpty() ? ProgramPath(QStringLiteral("Error/")) : ErrorDir;
}

// A file that cannot be opened drops the line silently: logging raises no error of its own, which
// would lead back into this path.
void appendLine(const QString &fileName, const QString &line)
{
    const QString folder = errorFolder();
    MakePrivateFolder(folder);
    QFile f(QDir(folder).filePath(fileName));
    if (f.open(QIODevice::Append | QIODevice::Text)) {
        // Comes after the open, because the open may just have created the file.
        KeepPrivate(f.fileName());
        f.write((line + QLatin1Char('\n')).toUtf8());
    }
}

void handle(QObject *window, int number, const QString &description, const QString &sender, const QString &sql,
            DbErrorClass cls)
{
    const QString caption = captionOf(window);
    LastErrNumber = number;
    LastErrText = description;
    // Written for every class and before any message: the classes that return from the switch
    // leave their trace only in this log.
    WriteLog(window, number, description, sender, sql);
    switch (cls) {
    case DbErrorClass::UniqueKey:
        ShowMessage(CoreTexts::DuplicateCode, MessageType::Warning);
        return;
    case DbErrorClass::RowInUse:
        ShowMessage(CoreTexts::RowInUse, MessageType::Warning, caption);
        return;
    case DbErrorClass::MissingReference:
        ShowMessage(CoreTexts::CodeNotFound, MessageType::Warning, caption);
        return;
    case DbErrorClass::CheckViolation:
        // Shown, not swallowed: the caller's save did not happen.
        ShowMessage(CoreTexts::ChangeRefused, MessageType::Error, caption);
        return;
    case DbErrorClass::DatabaseMissing:
        ShowMessage(CoreTexts::DatabaseNotFound, MessageType::Error, caption);
        return;
    // Other and ConnectionLost have no short message and get the full report below.
    default:
        break;
    }
    const bool missingComponent = number == ErrMissingComponent;
    // Must run before the window is closed below, since the line carries its caption.
    WriteErrorLog(window, number, description, sender, sql);
    if (missingComponent)
        ShowMessage(CoreTexts::IncompleteInstall, MessageType::Error, CoreTexts::ErrorTitle);
    ShowErrorDialog(number, description, sender);
    // A window that needs a missing part cannot go on.
    if (missingComponent && window && Forms().closeWindow)
        Forms().closeWindow(window);
}
} // namespace

DbErrorClass ClassifyDbError(const QSqlError &error, Dialect dialect, const QString &sql)
{
    if (!error.isValid())
        return DbErrorClass::None;
    const QString code = error.nativeErrorCode().trimmed();
    if (dialect == Dialect::SQLite) {
        bool ok = false;
        const int n = code.toInt(&ok);
        // Without a numeric code only the driver's error type is left to judge by.
        if (!ok)
            return error.type() == QSqlError::ConnectionError ? DbErrorClass::DatabaseMissing : DbErrorClass::Other;
        // The whole extended code is compared here, unlike in isContention; a bare 19 would fall
        // to Other.
        switch (n) {
        case SqliteUnique:
        case SqlitePrimaryKey:
            return DbErrorClass::UniqueKey;
        case SqliteForeignKey:
            return foreignKeyClass(sql);
        case SqliteCheck:
            return DbErrorClass::CheckViolation;
        case SqliteCantOpen:
            return DbErrorClass::DatabaseMissing;
        default:
            return DbErrorClass::Other;
        }
    }
    // PostgreSQL's SQLSTATE codes are text, not numbers: unique key, foreign key, check constraint
    // and unknown database, in this order.
    if (code == QLatin1String("23505"))
        return DbErrorClass::UniqueKey;
    if (code == QLatin1String("23503"))
        return foreignKeyClass(sql);
    if (code == QLatin1String("23514"))
        return DbErrorClass::CheckViolation;
    if (code == QLatin1String("3D000"))
        return DbErrorClass::DatabaseMissing;
    // 08xxx connection exceptions, 57P01-57P03 the server ended the session;
    // a connection that broke without an answer gives no code at all.
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")) ||
        (code.isEmpty() && error.type() != QSqlError::NoError))
        return DbErrorClass::ConnectionLost;
    return DbErrorClass::Other;
}

// Several classes share one number, so the class cannot be recovered from it; that is why handle
// is given both.
int DbErrorNumber(DbErrorClass cls)
{
    switch (cls) {
    case DbErrorClass::UniqueKey:
    case DbErrorClass::RowInUse:
    case DbErrorClass::MissingReference:
    case DbErrorClass::CheckViolation:
    case DbErrorClass::DatabaseMissing:
        return ErrIntegrity;
    case DbErrorClass::ConnectionLost:
        return ErrConnection;
    default:
        return ErrCommand;
    }
}

QString DbErrorDescription(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString code = error.nativeErrorCode().trimmed();
    // The two-argument arg() fills both places in one pass, so a "%1" inside the engine's text
    // stays as it is. Code 2067 with text "x" gives "[2067] x".
    return code.isEmpty() ? text : QStringLiteral("[%1] %2").arg(code, text);
}

QString LogLine(int number, const QString &description, const QString &sender, const QString &caption,
                const QString &sql)
{
    // Widened before the sign is turned, since the lowest int has no positive counterpart in 32
    // bits. The sign takes a column of its own: 5 becomes " 5 " and -5 becomes "-5 ".
    const qint64 n = number;
    const QString num =
        (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(n < 0 ? -n : n) + QLatin1Char(' ');
    QString flatSql = sql;
    flatSql.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return num + Today + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + description + sender + caption +
           flatSql;
}

void HandleError(QObject *window, int number, const QString &description, const QString &sender, const QString &sql)
{
    handle(window, number, description, sender, sql, DbErrorClass::Other);
}

void HandleDbError(QObject *window, const QSqlError &error, Dialect dialect, const QString &sender, const QString &sql)
{
    // Must come before the classification, which has no class for contention: SQLite's 5 or
    // PostgreSQL's 40001 would end as Other and open the error dialog.
    if (isContention(error, dialect)) {
        // Told in the program's words; the save did not happen and may be
        // made again.
        LastErrNumber = ErrCommand;
        LastErrText = DbErrorDescription(error);
        WriteLog(window, ErrCommand, LastErrText, sender, sql);
        ShowMessage(CoreTexts::BusyElsewhere, MessageType::Warning, captionOf(window));
        return;
    }
    const DbErrorClass cls = ClassifyDbError(error, dialect, sql);
    handle(window, DbErrorNumber(cls), DbErrorDescription(error), sender, sql, cls);
}

void WriteLog(QObject *, int number, const QString &description, const QString &sender, const QString &sql)
{
    // The caption is left empty here; only the error log's lines carry it.
    appendLine(QStringLiteral("Log.log"), LogLine(number, description, sender, QString(), sql));
}

void WriteErrorLog(QObject *window, int number, const QString &description, const QString &sender, const QString &sql)
{
    SendNotice(2, QString::number(number) + QStringLiteral(" {") + sender + QStringLiteral("}: ") + description);
    appendLine(QStringLiteral("Error.log"), LogLine(number, description, sender, captionOf(window), sql));
}

void ShowErrorDialog(int number, const QString &description, const QString &sender)
{
    // Both texts are set even when no error window is installed to show them.
    ErrCaption = CoreTexts::ErrorNumberCaption + QString::number(number);
    ErrDetails = QStringLiteral("Date : (") + Today + QStringLiteral(")") +
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) +
                 QStringLiteral("\r\nErrorNumber : ") + QString::number(number) + QStringLiteral("\r\nDescription : ") +
                 description + QStringLiteral("\r\nErrSender : ") + sender;
    if (Forms().showErrorWindow)
        Forms().showErrorWindow(ErrCaption, ErrDetails);
}

namespace {
// Climbs to the nearest ancestor flagged as a window, or else to the topmost parent; null comes
// back only for a null control.
QObject *windowOf(QObject *control)
{
    QObject *o = control;
    while (o) {
        const QVariant flags = o->property("windowFlags");
        if (flags.isValid() && (flags.toInt() & 0x1)) // Qt::Window
            return o;
        if (!o->parent())
            return o;
        o = o->parent();
    }
    return nullptr;
}

// Plain widgets name their text "text" (or "currentText" for lists); our own
// input controls (pickers, amount and date boxes) name it "Text".
QString controlText(QObject *control)
{
    for (const char *name : {"currentText", "text", "Text"}) {
        const QVariant value = control->property(name);
        // Valid means that the property exists: an empty "currentText" is the answer, and the
        // later names are not tried.
        if (value.isValid())
            return value.toString();
    }
    return QString();
}

bool controlEnabled(QObject *control)
{
    for (const char *name : {"enabled", "Enabled"}) {
        const QVariant value = control->property(name);
        if (value.isValid())
            return value.toBool();
    }
    // A control that has neither property counts as enabled.
    return true;
}
} // namespace

// True means the field passes, which a null control or a kind outside 0 to 2 does too. Kind 0
// wants a text, 1 a number, 2 a choice.
bool ValidateField(QObject *control, int kind)
{
    if (!control || kind < 0 || kind > 2)
        return true;
    const QString text = controlText(control);
    bool fails = false;
    QString message;
    switch (kind) {
    case 0:
        fails = text.isEmpty();
        message = CoreTexts::FillAllFields;
        break;
    case 1:
        // Zero, negative values and 0.0005 fail; 0.001 is the least that passes.
        fails = LeadingValue(text) < 0.001;
        message = CoreTexts::ValueTooSmall;
        break;
    default:
        fails = text.isEmpty();
        message = CoreTexts::ChooseAnOption;
        break;
    }
    if (!fails)
        return true;
    ShowMessage(message, MessageType::Warning, captionOf(windowOf(control)));
    // A disabled control gets the message only, as the user could not correct it there.
    if (controlEnabled(control)) {
        // Looked up first, because a plain QObject may have no such slot to invoke.
        if (control->metaObject()->indexOfMethod("setFocus()") >= 0)
            QMetaObject::invokeMethod(control, "setFocus");
        if (kind == 2 && Forms().openFinder)
            Forms().openFinder(control);
    }
    return false;
}
