/*
 * Runs a loop of random operations against one temporary book and keeps a copy of what should be
 * stored beside it. An operation is built from the live documents or from scratch, handed to a
 * save or delete function of the engine, and mirrored in m_invoices or m_notes only if that
 * function reports success. After a refusal or a failure the copy stays as it was, so the next
 * comparison with the tables also shows whether the unsuccessful operation left something behind.
 * Choices are drawn from one generator, so adding, dropping or reordering a draw changes the rest
 * of the run for the same seed.
 */
#include "../../invoices/engine/InvoiceBook.h"
#include "../../invoices/engine/MovementSumsCheck.h"
#include "support/StatementFault.h"

#include "inventory/invoices/engine/DocumentKinds.h"
#include "inventory/stock/engine/StockEngine.h"
#include "inventory/stock/engine/StockNotes.h"
#include "ledger/vouchers/engine/Posting.h"

#include <QRandomGenerator>

// A seeded random run over every road that moves stock: purchases, sales,
// returns against their source lines, production notes; each saved, edited
// (quantities cut or raised, dates moved, items changed, lines dropped) or
// deleted, about one in five under a failing statement. Against a model of
// what was stored it checks that no item's stock is below zero at any date,
// that every live document has exactly its lines (a return's with their
// source lines, of the same item and never given back beyond what they
// hold) and its balanced voucher lines, that nothing is left of a document that is gone, and that a failed
// road changed nothing. MV_RANDOM_RUN sets the number of operations (a long
// run), MV_RANDOM_SEED the seed.
class TstStockRandomRun : public QObject
{
    Q_OBJECT

    struct Counts
    {
        // Each operation ends in exactly one of saved, refused and failed, and a deletion that
        // goes through counts under saved. The faulted count overlaps them: it can exceed failed,
        // because a rule may still refuse an operation whose fault was reached.
        int operations = 0, saved = 0, deleted = 0, refused = 0, faulted = 0, failed = 0;
    };

    // Points at a local of randomRun(), so the helpers below work only while that slot is running.
    InvoiceBook *m_book = nullptr;
    QRandomGenerator m_rng;
    // The key is the id the engine returned, and the stored copy carries the same id, which is
    // what makes a later save of that copy an edit.
    QHash<qint64, Invoice> m_invoices; // live invoices as saved
    QHash<qint64, StockNote> m_notes;  // live notes as saved
    // Shared by invoices and notes and raised even when the save is then refused, so no two new
    // documents of a run get the same number.
    int m_numbers = 0;

    Database &db() { return m_book->db(); }

    QString randomDate()
    {
        // Gives months 01 to 03 and days 01 to 29. Draws of 0 and 4 make 1393/01/05; the zero
        // padding keeps text order equal to date order.
        return QStringLiteral("1393/%1/%2")
            .arg(1 + m_rng.bounded(3), 2, 10, QLatin1Char('0'))
            .arg(1 + m_rng.bounded(29), 2, 10, QLatin1Char('0'));
    }

    qint64 randomItem()
    {
        // Only three items, so that documents keep meeting on the same stock and a cut in one can
        // take away what another has used.
        const qint64 items[] = {m_book->item1, m_book->item2, m_book->item3};
        return items[m_rng.bounded(3)];
    }

    // A whole number from 1 to 6, with a quarter added in one draw of three. A quarter is exact in
    // binary, so sums of these quantities carry no rounding error.
    double randomQuantity() { return 1 + m_rng.bounded(6) + (m_rng.bounded(3) ? 0 : 0.25); }

    template <class T> qint64 anyKey(const QHash<qint64, T> &h)
    {
        if (h.isEmpty())
            return 0;
        // QHash iterates in an order that can differ from one process to the next. Without the
        // sort the same draw would pick another document and a seed would not repeat its run.
        QList<qint64> keys = h.keys();
        std::sort(keys.begin(), keys.end());
        return keys[m_rng.bounded(int(keys.size()))];
    }

    // A live line of a purchase (or sale) to return against, 0 when none.
    qint64 sourceLine(int sourceKind, qint64 *item)
    {
        QList<qint64> ids;
        for (auto i = m_invoices.cbegin(); i != m_invoices.cend(); ++i)
            if (i.value().kind == sourceKind)
                ids << i.key();
        // Leaves *item untouched, so the caller's 0 survives and tells it to pick an item itself.
        if (ids.isEmpty())
            return 0;
        std::sort(ids.begin(), ids.end());
        const qint64 invoice = ids[m_rng.bounded(int(ids.size()))];
        // Takes the lowest line id of the chosen invoice, so repeated returns against that invoice
        // add up on one line and can reach its limit.
        const DbResult l = Sql::first(db(),
                                      QStringLiteral("SELECT ID_FF, ID_K FROM A_FFaktor WHERE ID_F = ? ORDER BY "
                                                     "ID_FF LIMIT 1"),
                                      {invoice});
        *item = l.toInt(1);
        return l.found ? l.toInt(0) : 0;
    }

    // A new invoice of a random kind, or an edit of a live one.
    Invoice invoiceOperation()
    {
        const int what = m_rng.bounded(10);
        // Four draws in ten ask for an edit; while no invoice is live they fall through to a new
        // one.
        if (what >= 6 && !m_invoices.isEmpty()) {
            Invoice inv = m_invoices.value(anyKey(m_invoices));
            // Needs at least one line. That holds because new invoices get one or more and the
            // last case below never removes the only one.
            InvoiceLine &l = inv.lines[m_rng.bounded(int(inv.lines.size()))];
            switch (m_rng.bounded(5)) {
            case 0:
                // Cuts by 1 to 5 but stops at a quarter: 6 with a draw of 2 becomes 3, while 2
                // with a draw of 4 would be -3 and becomes 0.25.
                l.quantity = std::max(0.25, l.quantity - 1 - m_rng.bounded(5));
                break;
            case 1:
                l.quantity += 1 + m_rng.bounded(3);
                break;
            case 2:
                inv.date = randomDate();
                break;
            case 3:
                // A line with a source keeps its item, since documentsDrift() counts a return
                // whose item differs from its source's as an error.
                if (l.sourceLineId == 0)
                    l.itemId = randomItem();
                break;
            default:
                if (inv.lines.size() > 1)
                    inv.lines.removeFirst();
                break;
            }
            return inv;
        }
        // Three draws in seven are purchases and two are sales, so stock tends to come in and
        // sales have something to take.
        const int kinds[] = {KindPurchase, KindPurchase,    KindPurchase,      KindSale,
                             KindSale,     KindSalesReturn, KindPurchaseReturn};
        const int kind = kinds[m_rng.bounded(7)];
        Invoice inv = m_book->invoice(kind, ++m_numbers, randomDate(), {});
        if (kind == KindSalesReturn || kind == KindPurchaseReturn) {
            qint64 item = 0;
            // A sales return looks for a sale, a purchase return for a purchase. With none live,
            // source is 0 and the line goes in without one.
            const qint64 source = sourceLine(kind == KindSalesReturn ? KindSale : KindPurchase, &item);
            // The quantity is drawn without looking at the source line, so it may ask for more
            // than that line holds: 3 back from a line of 1.25.
            InvoiceLine l = InvoiceBook::line(item ? item : randomItem(), 1 + m_rng.bounded(3), 100);
            l.sourceLineId = source;
            inv.lines << l;
            return inv;
        }
        // One to three lines whose items are drawn separately, so an invoice may hold the same
        // item twice.
        for (int i = 1 + m_rng.bounded(3); i > 0; --i)
            inv.lines << InvoiceBook::line(randomItem(), randomQuantity(), 500 + m_rng.bounded(1000));
        return inv;
    }

    // A production note: item 3 made of items 1 and 2, or an edit of one.
    StockNote noteOperation()
    {
        if (m_rng.bounded(2) && !m_notes.isEmpty()) {
            StockNote n = m_notes.value(anyKey(m_notes));
            switch (m_rng.bounded(3)) {
            case 0:
                // The head stays at 1 or more: 5 with a draw of 3 becomes 1, and so does 2.
                n.headQuantity = std::max(1.0, n.headQuantity - 1 - m_rng.bounded(4));
                break;
            case 1:
                n.date = randomDate();
                break;
            default:
                n.lines.first().quantity += 1;
                break;
            }
            return n;
        }
        StockNote n;
        n.kind = ProductionNote;
        n.number = ++m_numbers;
        n.date = randomDate();
        n.userId = 1;
        n.headItemId = m_book->item3;
        n.headQuantity = 1 + m_rng.bounded(5);
        // Takes 1 to 3 of item 1 and 1 of item 2, whatever head quantity was drawn.
        n.lines = {{m_book->item1, double(1 + m_rng.bounded(3)), 1}, {m_book->item2, 1, 1}};
        return n;
    }

    // "" when the stored documents are exactly the model's; else the first
    // difference.
    QString documentsDrift()
    {
        QString wrong;
        // Writes each stored row as item:quantity, plus :source if the statement has a third
        // column, such as 2:3.25:0. The model is formatted the same way, so plain text comparison
        // is enough.
        const auto lines = [&](const QString &sql, qint64 id) {
            QStringList out;
            Sql::forEach(db(), sql, {id}, [&](const QSqlQuery &q) {
                out << QStringLiteral("%1:%2").arg(q.value(0).toLongLong()).arg(q.value(1).toDouble()) +
                           (q.record().count() > 2 ? QStringLiteral(":%1").arg(q.value(2).toLongLong()) : QString());
                return true;
            });
            return out;
        };
        for (auto i = m_invoices.cbegin(); i != m_invoices.cend() && wrong.isEmpty(); ++i) {
            QStringList model;
            for (const InvoiceLine &l : i.value().lines)
                model << QStringLiteral("%1:%2:%3").arg(l.itemId).arg(l.quantity).arg(l.sourceLineId);
            // A return's line keeps its source line.
            const QStringList stored = lines(QStringLiteral("SELECT ID_K, Num_K, COALESCE(Source_FF, 0) FROM "
                                                            "A_FFaktor WHERE ID_F = ? ORDER BY ID_FF"),
                                             i.key());
            // Rows are read by line id and compared in order, so lines stored in another order
            // than they were given also count as a difference.
            if (stored != model)
                wrong =
                    QStringLiteral("invoice %1: %2 instead of %3").arg(i.key()).arg(stored.join(' '), model.join(' '));
            // Matches on Source as well as ID_SA, because ID_SA holds an invoice id or a note id
            // depending on Source and the two can coincide.
            const DbResult v = Sql::first(db(),
                                          QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Bed - Bes), 0) FROM SSanad "
                                                         "WHERE ID_SA = ? AND Source = ?"),
                                          {i.key(), DocumentSource(i.value().kind)});
            if (wrong.isEmpty() && (v.toInt(0) == 0 || v.toInt(1) != 0))
                wrong = QStringLiteral("invoice %1: %2 voucher lines, off by %3")
                            .arg(i.key())
                            .arg(v.toInt(0))
                            .arg(v.toInt(1));
        }
        for (auto n = m_notes.cbegin(); n != m_notes.cend() && wrong.isEmpty(); ++n) {
            QStringList model;
            for (const NoteItemLine &l : n.value().lines)
                model << QStringLiteral("%1:%2").arg(l.itemId).arg(l.quantity);
            // The produced item is stored as one more row of the note, after the items it was made
            // of, so it goes last here too.
            model << QStringLiteral("%1:%2").arg(n.value().headItemId).arg(n.value().headQuantity);
            const QStringList stored =
                lines(QStringLiteral("SELECT ID_K, Num_K FROM A_HavaleS WHERE ID_AH = ? ORDER BY ID_SAH"), n.key());
            if (stored != model)
                wrong = QStringLiteral("note %1: %2 instead of %3").arg(n.key()).arg(stored.join(' '), model.join(' '));
        }
        // Every return line's source is a line of the same item, and no
        // source line gave back more than it holds.
        const DbResult sources = Sql::first(
            db(), QStringLiteral("SELECT (SELECT COUNT(*) FROM A_FFaktor r JOIN A_FFaktor s ON s.ID_FF = r.Source_FF "
                                 "WHERE r.ID_K <> s.ID_K) + (SELECT COUNT(*) FROM (SELECT s.ID_FF FROM A_FFaktor s "
                                 "JOIN A_FFaktor r ON r.Source_FF = s.ID_FF GROUP BY s.ID_FF, s.Num_K HAVING "
                                 "SUM(r.Num_K) > s.Num_K + 0.00001) o)"));
        // The sum of two counts: returns whose item is not their source's, and source lines given
        // back beyond their quantity. Returns of 2 and 3 against a line of 5 add nothing; 3 and 3
        // add one.
        if (wrong.isEmpty() && sources.toInt() != 0)
            wrong = QStringLiteral("%1 return lines off their source").arg(sources.toInt());
        const DbResult counts = Sql::first(
            db(), QStringLiteral("SELECT (SELECT COUNT(*) FROM A_Faktor), (SELECT COUNT(*) FROM A_Havale), "
                                 "(SELECT COUNT(*) FROM SSanad l WHERE l.Source IN (30, 31) AND NOT EXISTS "
                                 "(SELECT 1 FROM A_Faktor f WHERE f.ID_F = l.ID_SA)) + (SELECT COUNT(*) FROM "
                                 "SSanad l WHERE l.Source = 38 AND NOT EXISTS (SELECT 1 FROM A_Havale h WHERE "
                                 "h.ID_AH = l.ID_SA))"));
        // The loops above look up only ids the model knows. Comparing totals also finds a stored
        // document the model lacks, and the third count finds voucher lines whose document is
        // gone.
        if (wrong.isEmpty() &&
            (counts.toInt(0) != m_invoices.size() || counts.toInt(1) != m_notes.size() || counts.toInt(2) != 0))
            wrong = QStringLiteral("%1 invoices, %2 notes, %3 lines of documents gone")
                        .arg(counts.toInt(0))
                        .arg(counts.toInt(1))
                        .arg(counts.toInt(2));
        return wrong;
    }

private slots:
    void initTestCase() { InstallStockEngine(); }

    void randomRun()
    {
        InvoiceBook b;
        QVERIFY(b.ok);
        m_book = &b;
        const quint32 seed = qEnvironmentVariableIsSet("MV_RANDOM_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("MV_RANDOM_SEED"))
                                 : 20261218u;
        m_rng.seed(seed);
        // A variable that is unset, not a number, zero or negative gives 400 operations.
        const int operations =
            qEnvironmentVariableIntValue("MV_RANDOM_RUN") > 0 ? qEnvironmentVariableIntValue("MV_RANDOM_RUN") : 400;
        Counts c;
        // Failed checks are counted rather than asserted on the spot, so the run goes on and each
        // one is logged with its operation number.
        int belowZero = 0, linesWrong = 0;
        for (int op = 0; op < operations; ++op) {
            ++c.operations;
            const bool fault = m_rng.bounded(5) == 0;
            // Drawn even when no fault is wanted, which keeps the number of draws the same either
            // way. The position can lie beyond the statements an operation runs, hence the
            // question to reached() below.
            StatementFault statement(1 + m_rng.bounded(40));
            int what = m_rng.bounded(10);
            if ((what == 8 && m_invoices.isEmpty()) || (what == 9 && m_notes.isEmpty()))
                what = 0; // nothing to delete yet: a new invoice
            bool ok = false, refusedByRule = false;
            QString why;
            if (what < 6) {
                const Invoice inv = invoiceOperation();
                // Chosen outside during(), so a fault can strike only the save itself and not the
                // choice of voucher.
                const AutoSanadChoice choice = ChooseAutoSanad(db(), InvoiceAsk(inv), NewVoucherChooser());
                const InvoiceResult r =
                    fault ? statement.during([&] { return SaveInvoice(db(), inv, b.context, choice); })
                          : SaveInvoice(db(), inv, b.context, choice);
                ok = r.outcome == InvoiceOutcome::Saved;
                why = QStringLiteral("invoice: %1 %2").arg(int(r.outcome)).arg(r.failure.error.text());
                // A database error can show in the outcome or in the posting's refusal; both must
                // be ruled out before this counts as a refusal by rule.
                refusedByRule =
                    !ok && r.outcome != InvoiceOutcome::Failed && r.posting.refusal != PostingRefusal::DatabaseError;
                if (ok) {
                    Invoice stored = inv;
                    stored.id = r.invoiceId;
                    // Replaces the entry of an edited invoice and adds one for a new invoice.
                    m_invoices.insert(r.invoiceId, stored);
                }
            } else if (what < 8) {
                const StockNote n = noteOperation();
                const AutoSanadChoice choice = AskNoteVoucher(db(), n, NewVoucherChooser());
                const NoteResult r = fault ? statement.during([&] { return SaveStockNote(db(), n, choice); })
                                           : SaveStockNote(db(), n, choice);
                ok = r.ok;
                refusedByRule = !r.ok && r.refusal != NoteRefusal::DatabaseError;
                why = QStringLiteral("note: %1").arg(r.failure.error.text());
                if (ok) {
                    StockNote stored = n;
                    stored.id = r.id;
                    m_notes.insert(r.id, stored);
                }
            } else if (what < 9) {
                // Cannot be 0: with no live invoice, what was already turned into 0 above.
                const qint64 id = anyKey(m_invoices);
                const auto r =
                    fault ? statement.during([&] { return DeleteInvoice(db(), id); }) : DeleteInvoice(db(), id);
                ok = r.ok;
                refusedByRule = !r.ok && r.refusal != PostingRefusal::DatabaseError;
                why = QStringLiteral("invoice deleted: %1").arg(r.failure.error.text());
                if (ok)
                    m_invoices.remove(id);
            } else {
                const qint64 id = anyKey(m_notes);
                const NoteResult r =
                    fault ? statement.during([&] { return DeleteStockNote(db(), id); }) : DeleteStockNote(db(), id);
                ok = r.ok;
                refusedByRule = !r.ok && r.refusal != NoteRefusal::DatabaseError;
                why = QStringLiteral("note deleted: %1").arg(r.failure.error.text());
                if (ok)
                    m_notes.remove(id);
            }
            const bool hit = fault && statement.reached();
            c.faulted += hit ? 1 : 0;
            if (ok) {
                ++c.saved;
                // Success after a statement failed would mean that the error was swallowed and the
                // document may be incomplete.
                QVERIFY2(!hit, "a road went through a failed statement");
            } else if (refusedByRule) {
                ++c.refused;
            } else {
                ++c.failed;
                // The opposite case: a database error with no injected fault behind it ends the
                // test with its text.
                QVERIFY2(hit, qPrintable(QStringLiteral("a road failed without a failed statement: ") + why));
            }
            // Refused and failed operations must close their transaction too, or the next
            // operation would run inside it.
            QVERIFY(!db().inTransaction());
            // Checks after operations 25, 50 and so on, and after the last. 400 operations give 16
            // checks; 410 give 17.
            if (op % 25 == 24 || op == operations - 1) {
                const QString stock = StockBelowZero(db());
                const QString documents = documentsDrift();
                belowZero += stock.isEmpty() ? 0 : 1;
                linesWrong += documents.isEmpty() ? 0 : 1;
                if (!stock.isEmpty() || !documents.isEmpty())
                    qWarning("after operation %d: %s %s", op + 1, qPrintable(stock), qPrintable(documents));
            }
        }
        // Printed before the comparisons below, so the seed is known when one of them fails.
        qInfo("seed %u: %d operations, %d went through, %d refused, %d failed at a faulted statement (%d faults "
              "hit); %d checks found stock below zero, %d found documents without exactly their lines",
              seed, c.operations, c.saved, c.refused, c.failed, c.faulted, belowZero, linesWrong);
        QCOMPARE(belowZero, 0);
        QCOMPARE(linesWrong, 0);
        QCOMPARE(MovementSumsDrift(db()), QString());
        // Guards against a run that proves little: of 400 operations more than 100 must go
        // through, with at least one refusal and one failure. Fewer than three operations can
        // never satisfy it.
        QVERIFY(c.saved > operations / 4 && c.refused > 0 && c.failed > 0);
        m_book = nullptr;
    }
};

QTEST_GUILESS_MAIN(TstStockRandomRun)
#include "tst_stock_random_run.moc"
