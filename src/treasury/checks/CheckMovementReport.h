#pragma once

#include "treasury/checks/engine/KhazanehKinds.h"

#include <QtGlobal>

class QWidget;
struct GeneralReportRequest;

// The movement of one check in the report window (ReportKind::CheckMovement):
// each line of each of its treasury vouchers beside the ledger lines posted
// from that voucher. The check's id travels with the request as a value,
// never as statement text.
struct CheckMovementRequest
{
    KhazanehLink link = KhazanehLink::IssuedCheck; // an issued leaf or a received check
    qint64 checkId = 0;
};

// Registers the kind with the report window (the checks module's install).
void RegisterCheckMovementReport();

// The check a request names: its CheckMovementRequest (what
// ShowCheckMovement hands over), or, with none, a condition text of exactly the form
// "Where KS.ID_CH = n" or "Where KS.ID_CV = n", of which only the number is
// taken. Anything else names no check and the report stays empty.
bool CheckMovementSubject(const GeneralReportRequest &request, KhazanehLink *link, qint64 *checkId);

// Opens the report of an issued leaf (ID_CH) or a received check (ID_CV),
// modally over `owner`.
void ShowCheckMovement(QWidget *owner, KhazanehLink link, qint64 checkId);
