/*
 * Reads received checks into a searchable, paged register and loads a single check with the
 * treasury and ledger vouchers of its receipt. It also derives the next check of an instalment
 * series from the last one and stores the names of two check states. The functions keep no state
 * between calls: the database readers fill objects owned by the caller and return a DbResult,
 * while the instalment functions work on plain values without a database.
 */
#include "treasury/cash/engine/ReceivedCheckRegister.h"

#include "core/Database.h"
#include "core/PersianDate.h"
#include "core/SearchTerms.h"
#include "treasury/checks/engine/IssuedChecks.h"

#include <QSqlQuery>

// Pages by key, not by offset: the caller passes the last checkId it has, so after 120 the next
// page starts at the first id above 120. A limit of 0 or less reads all remaining rows.
DbResult ReceivedCheckRegister(Database &db, ReceivedRegisterField field, const QString &text,
                               QList<ReceivedRegisterRow> *rows, qint64 afterCheckId, int limit)
{
    QString condition;
    // The start id is the first value because its placeholder stands before the search condition
    // in the query.
    QVariantList values{qMax<qint64>(afterCheckId, 0)};
    if (!text.isEmpty()) {
        // Column names from this fixed list only; the text is bound.
        static const SearchColumn columns[ReceivedRegisterFieldCount] = {
            {"cv.Serial", SearchMatch::Contains},  {"cv.Code_B", SearchMatch::Contains},
            {"cv.Bank", SearchMatch::Contains},    {"cv.Name_Kol", SearchMatch::Contains},
            {"cv.Name_SF", SearchMatch::Contains}, {"cv.Price", SearchMatch::Number},
            {"cv.Date_SR", SearchMatch::Exact},    {"cv.Name_Noe", SearchMatch::Exact}};
        // The field's number is the index into the table, so the columns must stay in the order of
        // ReceivedRegisterField. A number outside the range adds no condition and the list comes
        // back unfiltered.
        if (int(field) >= 0 && int(field) < ReceivedRegisterFieldCount)
            AddSearchTerm(columns[int(field)], text, db.dialect(), &condition, &values);
    }
    // Each call replaces the list, so a caller that shows several pages has to keep the earlier
    // rows itself.
    rows->clear();
    // The voucher number is that of the newest treasury voucher only: empty
    // while that one is not posted, whatever older ones were. The newest is
    // the maximum of an expression, read along the check's index: of the key
    // itself, or sorted by it, SQLite with statistics walked every treasury
    // voucher from the last for each row (most have no check, so the index
    // looked useless to it).
    return Sql::forEach(
        db,
        QStringLiteral("SELECT cv.ID_NC, cv.ID_CV, (SELECT s.Code_S FROM SSanad ss JOIN Sanad s ON s.ID_S = ss.ID_S "
                       "WHERE ss.ID_SA = (SELECT MAX(ks.ID_SK + 0) FROM K_Sanad ks WHERE ks.ID_CV = cv.ID_CV) "
                       "AND ss.Source = 10 LIMIT 1), cv.Name_Noe, cv.Date_SR, cv.Price, cv.Bank, cv.Code_B, "
                       "cv.Serial, cv.Name_SH, cv.Code_H, cv.BGN FROM CH_VSMA cv WHERE cv.ID_CV > ?%1 "
                       "ORDER BY cv.ID_CV%2")
            .arg(condition, limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString()),
        values, [&](const QSqlQuery &q) {
            ReceivedRegisterRow r;
            r.state = q.value(0).toInt();
            r.checkId = q.value(1).toLongLong();
            // A check whose newest voucher is not posted gives NULL here, which becomes 0.
            r.ledgerCode = q.value(2).toLongLong();
            r.stateName = q.value(3).toString();
            r.dueDate = q.value(4).toString();
            r.amount = q.value(5).toLongLong();
            r.bank = q.value(6).toString();
            r.accountNumber = q.value(7).toString();
            r.serial = q.value(8).toString();
            r.payerName = q.value(9).toString();
            r.payerCode = q.value(10).toString();
            r.generation = q.value(11).toInt();
            rows->append(r);
            return true;
        });
}

// Both names are written in one transaction. Repeating the call stores the same values, and a
// state that has no row is not treated as an error.
DbResult NameReceivedCheckStates(Database &db)
{
    Transaction t(db);
    DbResult r = Sql::exec(db, QStringLiteral("UPDATE K_Noe_Check SET Name_Noe = ? WHERE ID_NC = 31"),
                           {QStringLiteral("نزد بانك")});
    if (!r)
        return r;
    r = Sql::exec(db, QStringLiteral("UPDATE K_Noe_Check SET Name_Noe = ? WHERE ID_NC = 21"),
                  {QStringLiteral("انتقالي")});
    if (!r)
        return r;
    // r still holds the success of the second update, so a failed commit has to be written over it
    // or the caller would see ok.
    if (!t.commit()) {
        r.ok = false;
        r.error = db.lastError();
    }
    return r;
}

// Returns the first failed look-up, otherwise the result for the check's own row. When the check
// is not found, out is left at its defaults, so the caller has to test found as well as success.
DbResult LoadReceivedCheck(Database &db, qint64 checkId, StoredReceivedCheck *out)
{
    *out = StoredReceivedCheck();
    const DbResult row = Sql::first(
        db,
        QStringLiteral("SELECT ID_CV, Code_B, ID_TB, Shobe, Serial, Date_S, Price, Date_SR, Atf, Matn, ID_H, "
                       "ID_SFH, BGN, ID_NC FROM K_VCheck WHERE ID_CV = ?"),
        {checkId});
    if (!row || !row.found)
        return row;
    ReceivedCheck &c = out->check;
    c.checkId = row.toInt(0);
    c.accountNumber = row.value(1).toString();
    c.bankNameId = row.toInt(2);
    c.branch = row.value(3).toString();
    c.serial = row.value(4).toString();
    c.dateReceived = row.value(5).toString();
    c.amount = row.toInt(6);
    c.dueDate = row.value(7).toString();
    c.atf = row.toInt(8, 0);
    c.text = row.value(9).toString();
    c.payer = {row.toInt(10, 0), row.toInt(11, 0)};
    c.shownGeneration = int(row.toInt(12));
    out->state = int(row.toInt(13));

    // The treasury line of the receipt voucher of the check's generation.
    const DbResult line = Sql::first(db,
                                     QStringLiteral("SELECT ID_SK, ID_B, ID_Pr, ID_Hz, Code_SB FROM CH_Sanad_SMA "
                                                    "WHERE ID_B IS NOT NULL AND Noe_SK = 11 AND BGN = ? AND ID_CV = ? "
                                                    "ORDER BY ID_SK DESC LIMIT 1"),
                                     {c.shownGeneration, c.checkId});
    if (!line)
        return line;
    // Without a receipt voucher the voucher, cash box, project and cost centre fields keep their
    // defaults, and the load still succeeds.
    if (line.found) {
        out->voucherId = line.toInt(0);
        c.cashBoxId = line.toInt(1, 0);
        c.projectId = line.toInt(2, 0);
        c.costCentreId = line.toInt(3, 0);
        // A NULL code becomes an empty string, not "0".
        out->cashBoxCode = line.isNull(4) ? QString() : QString::number(line.value(4).toDouble());
        const DbResult ledger = Sql::first(
            db, QStringLiteral("SELECT ID_S FROM SSanad WHERE Source = 10 AND ID_SA = ? ORDER BY ID_SS LIMIT 1"),
            {out->voucherId});
        if (!ledger)
            return ledger;
        out->ledgerVoucherId = ledger.toInt(0, 0);
    }
    // row, not line, is returned, so found tells whether the check exists and not whether it has a
    // voucher.
    return row;
}

// Counts on from the digits 0 to 9 at the start of the serial and drops whatever follows: "12/A"
// gives "13". Leading zeros are not kept, so "0099" gives "100". A serial that is empty or starts
// with another character, a Persian digit included, gives "1".
QString NextInstalmentSerial(const QString &serial)
{
    qsizetype digits = 0;
    while (digits < serial.size() && serial.at(digits) >= QLatin1Char('0') && serial.at(digits) <= QLatin1Char('9'))
        ++digits;
    QString n = serial.left(digits);
    // Stops at one character so that "000" becomes "0" and then counts to "1".
    while (n.size() > 1 && n.startsWith(QLatin1Char('0')))
        n.remove(0, 1);
    if (n.isEmpty())
        return QStringLiteral("1");
    // Added in the digits themselves, so no serial is too long to count on.
    for (qsizetype i = n.size() - 1; i >= 0; --i) {
        // The first digit from the right that is not 9 takes the carry and ends the loop; the
        // nines passed on the way have become 0, so "199" gives "200".
        if (n.at(i) != QLatin1Char('9')) {
            n[i] = QChar(n.at(i).unicode() + 1);
            return n;
        }
        n[i] = QLatin1Char('0');
    }
    // Reached only when every digit was 9: "999" has become "000" and gets a leading 1, giving
    // "1000".
    return QLatin1Char('1') + n;
}

// Starts from a full copy, so the payer, amount, bank details, cash box and project carry over.
// The id and generation go back to 0 because the copy is not a stored check yet.
ReceivedCheck NextInstalment(const ReceivedCheck &last)
{
    ReceivedCheck next = last;
    next.checkId = 0;
    next.shownGeneration = 0;
    next.serial = NextInstalmentSerial(last.serial);
    // 0 stands for no number and stays 0, while 5 becomes 6.
    next.atf = last.atf > 0 ? last.atf + 1 : 0;
    next.dueDate = AddMonths(last.dueDate, 1);
    next.costCentreId = 0;
    return next;
}
