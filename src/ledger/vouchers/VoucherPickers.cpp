#include "ledger/vouchers/VoucherPickers.h"

#include "ledger/accounts/frmH_SF_NH.h"
#include "ledger/vouchers/VoucherWindowState.h"
#include "ledger/vouchers/frmH_TShath.h"

QString PickTShath(QWidget *owner)
{
    PickedTShath.clear();
    {
        frmH_TShath window(owner);
        ShowForm(&window, true);
    }
    return PickedTShath;
}

bool LinkAccountSarfasl(QWidget *owner, qint64 headingId, const QString &startCode)
{
    return ShowSarfaslLinkDialog(owner, headingId, startCode);
}
