/*
 * Announces the services tables to the shared period, posting, account, party and report engines,
 * which otherwise know nothing of them. InstallServicesEngine only registers names and callbacks
 * and takes no database; the callbacks do their work when those engines call them.
 */
#include "inventory/services/engine/ServicesEngine.h"

#include "inventory/masters/engine/Parties.h"
#include "inventory/services/engine/ServicePosting.h"
#include "ledger/accounts/engine/Accounts.h"
#include "ledger/accounts/engine/Periods.h"
#include "ledger/vouchers/engine/Posting.h"
#include "reports/engine/ReportData.h"

namespace {
QStringList printColumns()
{
    // The print SELECT is built from this list, so the declared columns and the queried ones
    // cannot drift apart in name or order.
    return {
        QStringLiteral("ID_KH"),    QStringLiteral("Code_KH"),  QStringLiteral("Date_KH"),   QStringLiteral("SN_F"),
        QStringLiteral("Matn"),     QStringLiteral("Takhfif"),  QStringLiteral("Price_Viz"), QStringLiteral("Code_HT"),
        QStringLiteral("Name_HT"),  QStringLiteral("Tel"),      QStringLiteral("ADD_HT"),    QStringLiteral("ID_KK"),
        QStringLiteral("Code_KHS"), QStringLiteral("Name_KHS"), QStringLiteral("Sharh"),     QStringLiteral("Price"),
        QStringLiteral("num"),      QStringLiteral("Jame"),     QStringLiteral("Jame_Kol"),  QStringLiteral("Mandeh")};
}
} // namespace

void InstallServicesEngine()
{
    // The service kinds carry over into a new period.
    RegisterSharedPeriodTable(QStringLiteral("KH_SHarh"));
    // Keyed by the source number: a voucher with another source does not reach this writer.
    RegisterLineWriter(ServiceInvoiceSource, &WriteServiceInvoiceLines);
    // An account and its sub-heading link sit in two columns and go to two registries, so each
    // pair takes two calls: one pair for the kinds, one for the settings' discount account.
    RegisterAccountReference(QStringLiteral("KH_SHarh"), QStringLiteral("ID_H"));
    RegisterSarfaslLinkReference(QStringLiteral("KH_SHarh"), QStringLiteral("ID_SFH"));
    RegisterAccountReference(QStringLiteral("KH_Setting"), QStringLiteral("ID_H_KH_TK"));
    RegisterSarfaslLinkReference(QStringLiteral("KH_Setting"), QStringLiteral("ID_SFH_KH_TK"));
    RegisterPartyReference(PartyRef::Person, QStringLiteral("KH_Khadamat"), QStringLiteral("ID_HT"));
    RegisterPartyReference(PartyRef::Vizitor, QStringLiteral("KH_Khadamat"), QStringLiteral("ID_HV"));
    // Persons and agents are held by the invoice table, service kinds by the table of its lines,
    // where the column is a code.
    RegisterPartyReference(PartyRef::ServiceKind, QStringLiteral("KH_KKhadamat"), QStringLiteral("Code_KHS"));
    RegisterReportSource(QLatin1String(ServiceInvoicePrintSource), [] {
        ReportSource s;
        s.columns = printColumns();
        s.select =
            QStringLiteral("SELECT ") + s.columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM KH_Rpt_FKhadamat");
        return s;
    });
}
