#pragma once

#include "inventory/invoices/engine/InvoiceBook.h"

// A small trading book known by hand, for the profit and invoice reports.
// Items 001 and 002 (warehouse one), parties 1 and 2, one project and one
// cost centre. Cost prices are the moving averages the save stores.
//
//   invoice  kind  no date        party lines (item qty @ price [-disc])   else
//   P1       1     1  1393/02/01  1     001 10 @ 10,000; 002 5 @ 20,000
//   P2       1     2  1393/02/05  1     001 10 @ 12,000                    001 avg 11,000
//   S1       2     1  1393/03/01  1     001 3 @ 12,000; 002 2 @ 18,000    discount 2,000, cost centre
//   S2       2     2  1393/04/10  1     001 4 @ 15,000 -500               discount 1,000, cost +2,000,
//                                                                         taxed 9% + 3%, project
//   R1       7     1  1393/04/15  2     001 1 @ 15,000 (cost 11,000)
//   PF1      10    1  1393/04/20  1     001 2 @ 30,000
//   PR1      6     1  1393/05/01  2     002 1 @ 20,000
//   S3       2     3  1393/05/10  1     001 2.5 @ 12,001                  value 30,002.5 -> 30,003
class SalesBook : public InvoiceBook
{
public:
    qint64 party2 = 0, costCentre = 0;
    qint64 P1 = 0, P2 = 0, S1 = 0, S2 = 0, R1 = 0, PF1 = 0, PR1 = 0, S3 = 0;

    SalesBook()
    {
        if (!ok)
            return;
        party2 = one(QStringLiteral("INSERT INTO H_TNorek (Code_HT, Name_HT, ID_H) VALUES (2, ?, ?) RETURNING ID_HT"),
                     {QStringLiteral("فروشنده"), acc[Party]});
        costCentre = one(QStringLiteral("INSERT INTO H_Hazine (Code_Hz, Name_Hz) VALUES (1, 'C1') RETURNING ID_Hz"));
        P1 = save(invoice(1, 1, QStringLiteral("1393/02/01"), {line(item1, 10, 10000), line(item2, 5, 20000)}));
        P2 = save(invoice(1, 2, QStringLiteral("1393/02/05"), {line(item1, 10, 12000)}));
        Invoice s1 = invoice(2, 1, QStringLiteral("1393/03/01"), {line(item1, 3, 12000), line(item2, 2, 18000)});
        s1.discount = 2000;
        s1.costCentreId = costCentre;
        S1 = save(s1);
        Invoice s2 = invoice(2, 2, QStringLiteral("1393/04/10"), {line(item1, 4, 15000, 500)});
        s2.discount = 1000;
        s2.costs = {{1, QStringLiteral("حمل"), 2000}};
        s2.taxed = true;
        s2.projectId = project;
        S2 = save(s2);
        InvoiceLine back = line(item1, 1, 15000);
        back.returnedCost = 11000;
        Invoice r1 = invoice(7, 1, QStringLiteral("1393/04/15"), {back});
        r1.partyId = party2;
        R1 = save(r1);
        PF1 = save(invoice(10, 1, QStringLiteral("1393/04/20"), {line(item1, 2, 30000)}));
        Invoice pr1 = invoice(6, 1, QStringLiteral("1393/05/01"), {line(item2, 1, 20000)});
        pr1.partyId = party2;
        PR1 = save(pr1);
        S3 = save(invoice(2, 3, QStringLiteral("1393/05/10"), {line(item1, 2.5, 12001)}));
        ok = party2 && costCentre && P1 && P2 && S1 && S2 && R1 && PF1 && PR1 && S3;
    }
};
