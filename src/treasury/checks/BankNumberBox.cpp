/*
 * Turns a typed account number into a choice in the list; only a number shared by several accounts
 * is refused, and other lookup results, chosen or not, answer true.
 */
#include "treasury/checks/BankNumberBox.h"

#include "core/MessageService.h"
#include "treasury/checks/TreasuryTexts.h"
#include "ui/ComboFill.h"

#include <QComboBox>
#include <QLineEdit>

bool ChooseBankByTypedNumber(QLineEdit *number, QComboBox *accounts, Database &db, const QString &title)
{
    if (ChooseByTypedKey(accounts, db, QStringLiteral("SELECT ID_B FROM CH_Bank WHERE NNorek = ? ORDER BY ID_B"),
                         {number->text()}) != TypedKey::Several)
        return true;
    ShowMessage(TreasuryTexts::SharedAccountNumber, MessageType::Warning, title);
    accounts->setFocus();
    return false;
}
