#include "core/Sql.h"
#include "inventory/services/ServicesFixture.h"
#include "inventory/services/engine/ServiceInvoices.h"
#include "inventory/services/engine/ServiceKinds.h"
#include "inventory/services/engine/ServicePosting.h"
#include "inventory/services/engine/ServiceSettings.h"
#include "inventory/services/engine/ServicesEngine.h"
#include "ledger/vouchers/engine/Posting.h"
#include "support/StatementFault.h"

#include <QtTest>

// Service invoices: the voucher lines to the rial, the save with its lines
// and voucher in one transaction (a failure at any statement leaves every
// table as it was), the refusals before anything is written, the number's
// unique key, deletes, the kinds and the settings.
class tst_services_engine : public QObject
{
    Q_OBJECT

private:
    // "10x1000x3;20x500x2": kind x price x quantity.
    static QList<ServiceLine> parseLines(const QString &text)
    {
        QList<ServiceLine> out;
        for (const QString &l : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = l.split(QLatin1Char('x'));
            out.append({p[0].toLongLong(), QString(), QStringLiteral("شرح ") + p[0], p[1].toLongLong(), p[2].toInt()});
        }
        return out;
    }
    static ServiceInvoice invoice(ServicesFixture &f, const QString &lines, qint64 code = 5)
    {
        ServiceInvoice inv;
        inv.code = code;
        inv.date = QStringLiteral("1393/08/01");
        inv.serial = QStringLiteral("A-12");
        inv.partyId = f.party;
        inv.description = QStringLiteral("تعمير دستگاه");
        inv.userId = 2;
        inv.lines = parseLines(lines);
        return inv;
    }
    static ServiceResult save(ServicesFixture &f, const ServiceInvoice &inv,
                              const AutoSanadChooser &chooser = NewVoucherChooser())
    {
        return SaveServiceInvoice(f.db(), inv, AskServiceInvoiceVoucher(f.db(), inv, chooser));
    }
    // "a0 D3000 C0 h p c": account index, debit, credit, and the
    // fixture's heading, project and centre when named.
    static QString expected(ServicesFixture &f, const QString &text)
    {
        const QStringList p = text.split(QLatin1Char(' '));
        return f.line(p[0].mid(1).toInt(), p[1].mid(1).toLongLong(), p[2].mid(1).toLongLong(),
                      p.contains(QStringLiteral("h")) ? f.heading : 0, p.contains(QStringLiteral("p")) ? f.project : 0,
                      p.contains(QStringLiteral("c")) ? f.centre : 0);
    }

private slots:
    void initTestCase() { InstallServicesEngine(); }
    void voucherLines_data();
    void voucherLines();
    void saveEditRepostDelete();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void duplicateNumberOnEdit();
    void permanentVoucherProtects();
    void failureAtEachStatementLeavesNothing_data();
    void failureAtEachStatementLeavesNothing();
    void kindsAndSettings();
    void listAndPrintViews();
};

void tst_services_engine::voucherLines_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<qint64>("discount");
    QTest::addColumn<qint64>("fee");
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<QStringList>("voucher");
    // The party is account 0 with its heading; kinds 10 and 20 credit
    // account 4, kind 30 account 5 with the project; discount account 3;
    // the agent's cost pair is account 2, its payable account 1.
    QTest::newRow("one kind, no discount")
        << "10x1000x3" << qint64(0) << qint64(0) << false << QStringList{"a0 D3000 C0 h", "a4 D0 C3000"};
    QTest::newRow("two kinds share one account")
        << "10x1000x1;20x500x2" << qint64(0) << qint64(0) << false << QStringList{"a0 D2000 C0 h", "a4 D0 C2000"};
    QTest::newRow("kinds apart by account and project, credits ascending")
        << "30x900x1;10x100x1;20x50x1" << qint64(0) << qint64(0) << false
        << QStringList{"a0 D1050 C0 h", "a4 D0 C150", "a5 D0 C900 p"};
    QTest::newRow("part discount") << "30x5000x2" << qint64(1500) << qint64(0) << false
                                   << QStringList{"a0 D8500 C0 h", "a3 D1500 C0", "a5 D0 C10000 p"};
    QTest::newRow("the whole total discounted")
        << "10x400x1" << qint64(400) << qint64(0) << false << QStringList{"a0 D0 C0 h", "a3 D400 C0", "a4 D0 C400"};
    QTest::newRow("agent fee after all others")
        << "10x1000x1;30x3x7" << qint64(0) << qint64(250) << false
        << QStringList{"a0 D1021 C0 h", "a5 D0 C21 p", "a4 D0 C1000", "a2 D250 C0", "a1 D0 C250"};
    QTest::newRow("invoice project and centre on the debits")
        << "20x70000000000x2" << qint64(1) << qint64(0) << true
        << QStringList{"a0 D139999999999 C0 h p c", "a3 D1 C0 p c", "a4 D0 C140000000000"};
}

void tst_services_engine::voucherLines()
{
    QFETCH(QString, lines);
    QFETCH(qint64, discount);
    QFETCH(qint64, fee);
    QFETCH(bool, withProject);
    QFETCH(QStringList, voucher);
    ServicesFixture f;
    QVERIFY(f.ok);
    ServiceInvoice inv = invoice(f, lines);
    inv.discount = discount;
    if (fee > 0) {
        inv.agentId = f.agent;
        inv.agentFee = fee;
    }
    if (withProject) {
        inv.projectId = f.project;
        inv.costCentreId = f.centre;
    }
    const ServiceResult r = save(f, inv);
    QVERIFY2(r.ok, qPrintable(r.failure.error.text()));
    QStringList want;
    for (const QString &v : voucher)
        want << expected(f, v);
    QCOMPARE(f.voucherLines(r.id), want);
    // Every line carries the invoice's text; the voucher balances.
    QCOMPARE(f.value(QStringLiteral("SELECT SUM(Bed) - SUM(Bes) FROM SSanad WHERE ID_S = ?"), {r.posting.voucherId}),
             qint64(0));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_SA = ? AND Sharh = ?"),
                     {r.id, QStringLiteral("فاكتور خدمات شماره 5 تعمير دستگاه")}),
             qint64(voucher.size()));
}

void tst_services_engine::saveEditRepostDelete()
{
    ServicesFixture f;
    QVERIFY(f.ok);
    ServiceInvoice inv = invoice(f, QStringLiteral("10x1000x1;30x200x3;20x5x1"));
    inv.agentId = f.agent;
    inv.agentFee = 90;
    const ServiceResult first = save(f, inv);
    QVERIFY(first.ok);
    QVERIFY(first.posting.newVoucher);
    QCOMPARE(
        Sql::first(f.db(), QStringLiteral("SELECT Sharh_S, Source, BGN FROM Sanad WHERE ID_S = ?"), {first.posting.voucherId})
            .row,
        (QVariantList{QStringLiteral("سند اتومات فاكتور خدمات"), 40, 1}));

    // The load gives back what was typed, lines in order.
    LoadedServiceInvoice loaded = LoadServiceInvoice(f.db(), first.id);
    QVERIFY(loaded.found);
    QCOMPARE(loaded.voucherId, first.posting.voucherId);
    QVERIFY(!loaded.permanent);
    QCOMPARE(loaded.invoice.code, qint64(5));
    QCOMPARE(loaded.invoice.serial, QStringLiteral("A-12"));
    QCOMPARE(loaded.invoice.agentFee, qint64(90));
    QCOMPARE(loaded.invoice.lines.size(), 3);
    QCOMPARE(loaded.invoice.lines[1].kindName, QStringLiteral("مشاوره"));
    QCOMPARE(loaded.invoice.lines[1].quantity, 3);
    QCOMPARE(ServiceInvoiceTotal(loaded.invoice.lines), qint64(1605));

    // An edit with fewer lines, no agent, reposted into another voucher:
    // every old line leaves, the fee pair too; the old voucher, left
    // empty, goes.
    const qint64 other = f.value(QStringLiteral("INSERT INTO Sanad (Code_S, Date_S, Sharh_S, ID_U, BGN, Source) "
                                                "VALUES (50, '1393/08/01', 'x', 1, 1, 1) RETURNING ID_S"));
    ServiceInvoice edit = loaded.invoice;
    edit.lines = parseLines(QStringLiteral("20x300x2"));
    edit.agentId = 0;
    edit.agentFee = 0;
    edit.discount = 100;
    const ServiceResult second = save(f, edit, IntoVoucherChooser(other));
    QVERIFY(second.ok);
    QCOMPARE(second.id, first.id);
    QCOMPARE(second.posting.voucherId, other);
    QCOMPARE(f.voucherLines(first.id),
             (QStringList{expected(f, "a0 D500 C0 h"), expected(f, "a3 D100 C0"), expected(f, "a4 D0 C600")}));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM SSanad WHERE ID_S <> ?"), {other}), qint64(0));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM Sanad WHERE ID_S = ?"), {first.posting.voucherId}), qint64(0));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM KH_KKhadamat")), qint64(1));

    // The delete takes the invoice, its lines and its voucher lines; the
    // voucher keeps its header (it was not the invoice's own).
    const ServiceResult gone = DeleteServiceInvoice(f.db(), first.id);
    QVERIFY(gone.ok);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM KH_Khadamat")), qint64(0));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM KH_KKhadamat")), qint64(0));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM SSanad")), qint64(0));

    // An invoice whose voucher was deleted in the ledger goes alone, as a
    // deletion and not a failure.
    const ServiceResult alone = save(f, invoice(f, QStringLiteral("10x1000x1")));
    QVERIFY(alone.ok);
    QVERIFY(f.exec(QStringLiteral("DELETE FROM SSanad")));
    const ServiceResult aloneGone = DeleteServiceInvoice(f.db(), alone.id);
    QVERIFY(aloneGone.ok);
    QCOMPARE(int(aloneGone.refusal), int(ServiceRefusal::None));
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM KH_Khadamat")), qint64(0));
}

void tst_services_engine::refusalsWriteNothing_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("line");
    QTest::newRow("no lines") << int(ServiceRefusal::NoLines) << -1;
    QTest::newRow("number 0") << int(ServiceRefusal::BadNumber) << -1;
    QTest::newRow("no party") << int(ServiceRefusal::NoParty) << -1;
    QTest::newRow("agent without fee") << int(ServiceRefusal::AgentWithoutFee) << -1;
    QTest::newRow("fee without agent") << int(ServiceRefusal::FeeWithoutAgent) << -1;
    QTest::newRow("serial of 8") << int(ServiceRefusal::SerialTooLong) << -1;
    QTest::newRow("description of 51") << int(ServiceRefusal::DescriptionTooLong) << -1;
    QTest::newRow("line text of 101") << int(ServiceRefusal::LineTextTooLong) << 1;
    QTest::newRow("quantity 32768") << int(ServiceRefusal::BadQuantity) << 1;
    QTest::newRow("price 0") << int(ServiceRefusal::BadPrice) << 1;
    QTest::newRow("discount above the total") << int(ServiceRefusal::BadDiscount) << -1;
    QTest::newRow("unknown kind") << int(ServiceRefusal::UnknownKind) << 1;
    QTest::newRow("party without account") << int(ServiceRefusal::NoPartyAccount) << -1;
    QTest::newRow("no discount account") << int(ServiceRefusal::NoDiscountAccount) << -1;
    QTest::newRow("agent without accounts") << int(ServiceRefusal::NoAgentAccounts) << -1;
    QTest::newRow("number taken") << int(ServiceRefusal::DuplicateNumber) << -1;
    QTest::newRow("no voucher chosen") << int(ServiceRefusal::NotChosen) << -1;
}

void tst_services_engine::refusalsWriteNothing()
{
    QFETCH(int, refusal);
    QFETCH(int, line);
    ServicesFixture f;
    QVERIFY(f.ok);
    ServiceInvoice other = invoice(f, QStringLiteral("10x1x1"), 9);
    QVERIFY(save(f, other).ok);
    const QStringList before = f.all();
    ServiceInvoice inv = invoice(f, QStringLiteral("10x1000x1;20x500x2"));
    AutoSanadChooser chooser = NewVoucherChooser();
    switch (ServiceRefusal(refusal)) {
    case ServiceRefusal::NoLines:
        inv.lines.clear();
        break;
    case ServiceRefusal::BadNumber:
        inv.code = 0;
        break;
    case ServiceRefusal::NoParty:
        inv.partyId = 0;
        break;
    case ServiceRefusal::AgentWithoutFee:
        inv.agentId = f.agent;
        break;
    case ServiceRefusal::FeeWithoutAgent:
        inv.agentFee = 10;
        break;
    case ServiceRefusal::SerialTooLong:
        inv.serial = QStringLiteral("12345678");
        break;
    case ServiceRefusal::DescriptionTooLong:
        inv.description = QString(51, QChar(0x0628));
        break;
    case ServiceRefusal::LineTextTooLong:
        inv.lines[1].description = QString(101, QChar(0x0628));
        break;
    case ServiceRefusal::BadQuantity:
        inv.lines[1].quantity = 32768;
        break;
    case ServiceRefusal::BadPrice:
        inv.lines[1].price = 0;
        break;
    case ServiceRefusal::BadDiscount:
        inv.discount = 2001;
        break;
    case ServiceRefusal::UnknownKind:
        inv.lines[1].kindCode = 99;
        break;
    case ServiceRefusal::NoPartyAccount:
        QVERIFY(f.exec(QStringLiteral("UPDATE H_TNorek SET ID_H = NULL, ID_SFH = NULL")));
        break;
    case ServiceRefusal::NoDiscountAccount:
        inv.discount = 5;
        QVERIFY(f.exec(QStringLiteral("UPDATE KH_Setting SET ID_H_KH_TK = NULL")));
        break;
    case ServiceRefusal::NoAgentAccounts:
        inv.agentId = f.agent;
        inv.agentFee = 10;
        QVERIFY(f.exec(QStringLiteral("UPDATE A_Vizitor SET ID_H2 = NULL")));
        break;
    case ServiceRefusal::DuplicateNumber:
        inv.code = 9;
        break;
    case ServiceRefusal::NotChosen:
        chooser = [](const AutoSanadProposal &) { return AutoSanadChoice{}; };
        break;
    default:
        QFAIL("no such case");
    }
    const ServiceResult r = save(f, inv, chooser);
    QVERIFY(!r.ok);
    QCOMPARE(int(r.refusal), refusal);
    QCOMPARE(r.line, line);
    QCOMPARE(f.all(), before);
}

void tst_services_engine::duplicateNumberOnEdit()
{
    ServicesFixture f;
    QVERIFY(f.ok);
    QVERIFY(save(f, invoice(f, QStringLiteral("10x1x1"), 1)).ok);
    const ServiceResult second = save(f, invoice(f, QStringLiteral("10x2x1"), 2));
    QVERIFY(second.ok);
    const QStringList before = f.all();
    ServiceInvoice edit = LoadServiceInvoice(f.db(), second.id).invoice;
    edit.code = 1;
    const ServiceResult r = save(f, edit);
    QCOMPARE(int(r.refusal), int(ServiceRefusal::DuplicateNumber));
    QCOMPARE(f.all(), before);
    // The proposal is the largest number + 1; an empty book proposes 1.
    QCOMPARE(NextServiceInvoiceNumber(f.db()), qint64(3));
    QVERIFY(DeleteServiceInvoice(f.db(), second.id).ok);
    QVERIFY(DeleteServiceInvoice(f.db(), second.id - 1).ok);
    QCOMPARE(NextServiceInvoiceNumber(f.db()), qint64(1));
}

void tst_services_engine::permanentVoucherProtects()
{
    ServicesFixture f;
    QVERIFY(f.ok);
    const ServiceResult r = save(f, invoice(f, QStringLiteral("10x1000x1")));
    QVERIFY(r.ok);
    QVERIFY(f.exec(QStringLiteral("UPDATE Sanad SET BGN = 3")));
    const QStringList before = f.all();
    const LoadedServiceInvoice loaded = LoadServiceInvoice(f.db(), r.id);
    QVERIFY(loaded.permanent);
    ServiceInvoice edit = loaded.invoice;
    edit.lines[0].price = 2000;
    QCOMPARE(int(save(f, edit, IntoVoucherChooser(0)).refusal), int(ServiceRefusal::Permanent));
    QCOMPARE(int(DeleteServiceInvoice(f.db(), r.id).refusal), int(ServiceRefusal::Permanent));
    QCOMPARE(f.all(), before);
}

void tst_services_engine::failureAtEachStatementLeavesNothing_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("new") << 0;
    QTest::newRow("edit") << 1;
    QTest::newRow("delete") << 2;
}

void tst_services_engine::failureAtEachStatementLeavesNothing()
{
    QFETCH(int, action);
    // A failed save leaves the book as it was, so one book serves every try.
    ServicesFixture f;
    QVERIFY(f.ok);
    ServiceInvoice inv = invoice(f, QStringLiteral("10x1000x2;30x10x1;20x7x1"));
    inv.agentId = f.agent;
    inv.agentFee = 40;
    inv.discount = 15;
    if (action > 0) {
        const ServiceResult first = save(f, inv);
        QVERIFY(first.ok);
        inv = LoadServiceInvoice(f.db(), first.id).invoice;
        inv.lines.removeLast();
        inv.lines[0].quantity = 5;
        inv.discount = 0;
    }
    const QStringList before = f.all();
    const int statements = FailEachStatement([&](StatementFault &fault) {
        const AutoSanadChoice choice = AskServiceInvoiceVoucher(f.db(), inv, NewVoucherChooser());
        const ServiceResult r = fault.during(
            [&] { return action == 2 ? DeleteServiceInvoice(f.db(), inv.id) : SaveServiceInvoice(f.db(), inv, choice); });
        if (!fault.reached()) {
            QVERIFY(r.ok);
            QCOMPARE(f.voucherLines(inv.id > 0 ? inv.id : r.id).size(), action == 2 ? 0 : action == 1 ? 5 : 6);
            return;
        }
        QVERIFY2(!r.ok, fault.where());
        QCOMPARE(f.all(), before);
    });
    QVERIFY(statements >= 3);
}

void tst_services_engine::kindsAndSettings()
{
    ServicesFixture f;
    QVERIFY(f.ok);
    const CodeKeyedAccountTable &kinds = ServiceKindTable();
    // The account must be a last-level one; the group "1" is not.
    CostTypeInput k;
    k.code = 40;
    k.name = QStringLiteral("حمل");
    k.account = {f.value(QStringLiteral("SELECT ID_H FROM Norek WHERE Code_H = '1'")), 0};
    QCOMPARE(SaveCodeKeyedAccountRow(f.db(), kinds, k), PartySaveResult::BadAccount);
    // An account with sub-headings needs one of them.
    k.account = {f.accounts[0], 0};
    QCOMPARE(SaveCodeKeyedAccountRow(f.db(), kinds, k), PartySaveResult::BadAccount);
    k.account = {f.accounts[0], f.heading};
    QCOMPARE(SaveCodeKeyedAccountRow(f.db(), kinds, k), PartySaveResult::Saved);
    k.code = 10;
    QCOMPARE(SaveCodeKeyedAccountRow(f.db(), kinds, k), PartySaveResult::DuplicateCode);
    // Renumbering a kind in use carries its invoice lines along; a kind in
    // use is not deleted.
    const ServiceResult r = save(f, invoice(f, QStringLiteral("30x10x1")));
    QVERIFY(r.ok);
    CostTypeInput renumber;
    renumber.oldCode = 30;
    renumber.code = 31;
    renumber.name = QStringLiteral("مشاوره");
    renumber.account = {f.accounts[5], 0};
    QCOMPARE(SaveCodeKeyedAccountRow(f.db(), kinds, renumber), PartySaveResult::Saved);
    QCOMPARE(f.value(QStringLiteral("SELECT Code_KHS FROM KH_KKhadamat")), qint64(31));
    QCOMPARE(DeleteCodeKeyedAccountRow(f.db(), kinds, 31), MasterDeleteResult::InUse);
    QCOMPARE(DeleteCodeKeyedAccountRow(f.db(), kinds, 20), MasterDeleteResult::Deleted);

    // Settings: the defaults without a row; one row after two saves.
    QVERIFY(f.exec(QStringLiteral("DELETE FROM KH_Setting")));
    ServiceSettings s;
    QVERIFY(LoadServiceSettings(f.db(), &s).ok);
    QCOMPARE(s.titr, QStringLiteral("فاكتور خدمات"));
    QCOMPARE(s.emza2, QStringLiteral("حسابدار\n"));
    QCOMPARE(SaveServiceSettings(f.db(), s), ServiceSettingsResult::BadAccount);
    s.discountAccount = f.accounts[3];
    s.topTitr = QStringLiteral("شركت نمونه");
    QCOMPARE(SaveServiceSettings(f.db(), s), ServiceSettingsResult::Saved);
    s.matn1 = QStringLiteral("با تشكر");
    QCOMPARE(SaveServiceSettings(f.db(), s), ServiceSettingsResult::Saved);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM KH_Setting")), qint64(1));
    ServiceSettings back;
    QVERIFY(LoadServiceSettings(f.db(), &back).found);
    QCOMPARE(back.matn1, s.matn1);
    QCOMPARE(back.topTitr, s.topTitr);
    QCOMPARE(back.discountAccount, f.accounts[3]);
    QCOMPARE(back.discountSfh, qint64(0));
}

void tst_services_engine::listAndPrintViews()
{
    ServicesFixture f;
    QVERIFY(f.ok);
    ServiceInvoice inv = invoice(f, QStringLiteral("10x1000x2;30x300x1"));
    inv.discount = 250;
    const ServiceResult r = save(f, inv);
    QVERIFY(r.ok);
    // Empty texts are stored empty (the columns take no null).
    ServiceInvoice plain = invoice(f, QStringLiteral("20x5x1"), 6);
    plain.serial = QString();
    plain.description = QString();
    QVERIFY(save(f, plain).ok);
    ServiceInvoiceSearch search;
    search.partyPattern = QStringLiteral("%شتر%");
    search.code = 5;
    QVariantList values;
    const DbResult row = Sql::first(f.db(), ServiceInvoiceListSql(search, &values), values);
    QVERIFY(row.found);
    QCOMPARE(row.toInt(0), r.id);
    QCOMPARE(row.value(4).toString(), QStringLiteral("مشتري"));
    QCOMPARE(row.toInt(6), qint64(2050));
    QCOMPARE(row.toInt(7), f.value(QStringLiteral("SELECT Code_S FROM Sanad WHERE ID_S = ?"), {r.posting.voucherId}));
    // A pattern is a value: a quote in it finds nothing and breaks nothing.
    search.partyPattern = QStringLiteral("%' OR 1=1 --%");
    QVERIFY(!Sql::first(f.db(), ServiceInvoiceListSql(search, &values), values).found);

    const DbResult print = Sql::first(f.db(),
                                      QStringLiteral("SELECT COUNT(*), SUM(Jame), MIN(Jame_Kol), MIN(Mandeh) "
                                                     "FROM KH_Rpt_FKhadamat WHERE ID_KH = ?"),
                                      {r.id});
    QCOMPARE(print.row, (QVariantList{2, 2300, 2300, 2050}));
}

QTEST_GUILESS_MAIN(tst_services_engine)
#include "tst_services_engine.moc"
