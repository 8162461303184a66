/*
 * Runs the ready-made description window and hands its choice back through the shared
 * PickedTShath, also on Enter in an empty box.
 */
#include "ledger/vouchers/VoucherPickers.h"

#include "ledger/accounts/frmH_SF_NH.h"
#include "ledger/vouchers/VoucherWindowState.h"
#include "ledger/vouchers/frmH_TShath.h"

#include <QLineEdit>

QString PickTShath(QWidget *owner)
{
    // Without this, closing the window with no choice would return the previous one.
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

void DescriptionEnterMovesOn(QLineEdit *box, QWidget *next)
{
    box->setProperty("mvOwnEnter", true);
    // The lambda keeps a bare pointer, so `next` must live as long as `box`.
    QObject::connect(box, &QLineEdit::returnPressed, box, [box, next] {
        if (!box->text().isEmpty()) {
            next->setFocus();
            return;
        }
        const QString picked = PickTShath(box->window());
        if (!picked.isEmpty()) {
            box->setText(picked);
            box->setCursorPosition(0);
        }
    });
}
