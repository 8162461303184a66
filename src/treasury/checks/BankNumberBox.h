#pragma once

class Database;
class QComboBox;
class QLineEdit;
class QString;

// The account number box beside a list of bank accounts (CH_Bank), left
// with a number: the account chosen in the list stays while the number is
// its own (never replaced by another account of that number); else the one
// account of the number is chosen. A number several accounts share chooses
// none and is told (false), so the account is taken from the list.
bool ChooseBankByTypedNumber(QLineEdit *number, QComboBox *accounts, Database &db, const QString &title);
