/*
 * Checks FaktorLineModel without a view or a database: lines built by a small helper go in through
 * put, and the tests read back either the displayed cell text or the stored line. Amounts are
 * compared both as formatted strings and, through SumFaktorColumn, with what ComputeInvoiceTotals
 * makes of the same lines. Other tests follow row numbers through edits and deletes, and pass
 * lines through the engine's InvoiceLine and back. Each test builds its own models, so no state
 * carries over.
 */
#include "inventory/invoices/FaktorLine.h"
#include "inventory/invoices/engine/DocumentKinds.h"

#include <QSignalSpy>
#include <QTest>

// The line grid's model: what each column shows, how rows are written over
// and numbered, and that the totals read back from the grid are the ones
// the engine computes.
class tst_FaktorLine : public QObject
{
    Q_OBJECT

    static FaktorLine line(qint64 id, double quantity, qint64 price, qint64 discount = 0)
    {
        FaktorLine l;
        l.ID_K = id;
        // The code is derived from the id, so id 7 is expected to show as "107".
        l.Code_K = QString::number(100 + id);
        l.Name_K = QStringLiteral("کالا %1").arg(id);
        l.Name_VH = QStringLiteral("عدد");
        l.Num_K = quantity;
        l.Price = price;
        l.Takhfif = discount;
        return l;
    }
    static QString cell(const FaktorLineModel &m, int row, int col) { return m.index(row, col).data().toString(); }

private slots:
    void columns_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<QString>("shownAmount");
        QTest::addColumn<QString>("shownQuantity");
        // 2.4 x 333 = 799.2, shown as 799.
        QTest::newRow("fraction rounds to the rial") << 2.4 << qint64(333) << qint64(0) << "799"
                                                     << "2.4";
        // The discount comes off the unit price before multiplying: 3 x (1,500,000 - 250,000) =
        // 3,750,000.
        QTest::newRow("discount per unit") << 3.0 << qint64(1500000) << qint64(250000) << "3,750,000"
                                           << "3";
        // 0.5 x 3 = 1.5, shown as 2.
        QTest::newRow("half away from zero") << 0.5 << qint64(3) << qint64(0) << "2"
                                             << "0.5";
    }
    void columns()
    {
        QFETCH(double, quantity);
        QFETCH(qint64, price);
        QFETCH(qint64, discount);
        QFETCH(QString, shownAmount);
        QFETCH(QString, shownQuantity);
        FaktorLineModel m;
        m.put(line(7, quantity, price, discount));
        QCOMPARE(m.columnCount(), 10);
        QCOMPARE(cell(m, 0, FaktorLineModel::ColRow), QStringLiteral("1"));
        QCOMPARE(cell(m, 0, FaktorLineModel::ColCode), QStringLiteral("107"));
        QCOMPARE(cell(m, 0, FaktorLineModel::ColQuantity), shownQuantity);
        QCOMPARE(cell(m, 0, FaktorLineModel::ColAmount), shownAmount);
        QCOMPARE(cell(m, 0, FaktorLineModel::ColItemId), QStringLiteral("7"));
        QCOMPARE(cell(m, 0, FaktorLineModel::ColCostPrice), QStringLiteral("0"));
        // The grid's total is the engine's line total.
        Invoice invoice;
        invoice.lines = m.invoiceLines();
        QCOMPARE(SumFaktorColumn(m, FaktorLineModel::ColAmount), ComputeInvoiceTotals(invoice, {}).lines);
        // With two columns the sum is of their products per row: 3 x 250,000 = 750,000 in the
        // discounted case.
        QCOMPARE(SumFaktorColumn(m, FaktorLineModel::ColQuantity, FaktorLineModel::ColDiscount),
                 ComputeInvoiceTotals(invoice, {}).lineDiscount);
    }

    void editKeepsPlaceAndNumbersSurviveDelete()
    {
        FaktorLineModel m;
        QSignalSpy changed(&m, &FaktorLineModel::linesChanged);
        QCOMPARE(m.put(line(1, 1, 10)), 0);
        QCOMPARE(m.put(line(2, 1, 20)), 1);
        QCOMPARE(m.put(line(3, 1, 30)), 2);
        QCOMPARE(m.put(line(9, 4, 90), 1), 1); // edit writes over row 1
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.line(1).ID_K, qint64(9));
        QCOMPARE(cell(m, 1, FaktorLineModel::ColRow), QStringLiteral("2"));
        m.removeLine(1);
        QCOMPARE(m.rowCount(), 2);
        // The row keeps number 3 although it now stands second, so position and shown number
        // differ after a delete.
        QCOMPARE(cell(m, 1, FaktorLineModel::ColRow), QStringLiteral("3"));
        m.put(line(4, 1, 40), 5); // a row that is not there appends
        // Two rows were left, yet the new one gets 4; numbering by row count would have repeated
        // 3.
        QCOMPARE(cell(m, 2, FaktorLineModel::ColRow), QStringLiteral("4"));
        // One signal for each change so far: five puts, the overwriting one included, and one
        // removal.
        QCOMPARE(changed.count(), 6);
        // Rows move up after each removal, so taking row 0 three times empties the model.
        m.removeLine(0);
        m.removeLine(0);
        m.removeLine(0);
        QVERIFY(m.isEmpty());
        QCOMPARE(SumFaktorColumn(m, FaktorLineModel::ColAmount), qint64(0));
    }

    void invoiceLinesRoundTrip()
    {
        FaktorLine l = line(5, 2.5, 1000, 100);
        // A value unlike the price, so a mix-up of the two fields would show.
        l.Price_M = 777;
        FaktorLineModel m;
        m.put(l);
        const QList<InvoiceLine> out = m.invoiceLines();
        QCOMPARE(out.size(), 1);
        QCOMPARE(out[0].itemId, qint64(5));
        QCOMPARE(out[0].quantity, 2.5);
        QCOMPARE(out[0].price, qint64(1000));
        QCOMPARE(out[0].discount, qint64(100));
        QCOMPARE(out[0].returnedCost, qint64(777));
        FaktorLineModel back;
        // This model sees only the converted lines, so the code and cost checked below must have
        // come through them.
        back.setInvoiceLines(out);
        QCOMPARE(back.line(0).Code_K, l.Code_K);
        QCOMPARE(back.line(0).Price_M, qint64(777));
        // 2.5 x (1,000 - 100) = 2,250.
        QCOMPARE(cell(back, 0, FaktorLineModel::ColAmount), QStringLiteral("2,250"));
    }
};

QTEST_GUILESS_MAIN(tst_FaktorLine)
#include "tst_faktorline.moc"
