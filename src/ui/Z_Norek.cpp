/*
 * Keeps a ledger account's id, code and name in step. Lookups by code store the id through
 * setStoredId, which raises Change when the account differs; lookups by id only refill the boxes
 * from m_id. Both do nothing while the database connection is closed, so the last id and texts
 * survive. The leaf check and the account browser come from optional services.
 */
#include "ui/Z_Norek.h"

#include "core/CoreTexts.h"
#include "core/MessageService.h"
#include "ui/LaterTables.h"
#include "ui/PickerServices.h"
#include "ui/SelectionContext.h"
#include "ui/Z_Texts.h"

#include <QLineEdit>

#include "core/Database.h"

namespace {
bool periodOpen()
{
    return PickerData::connection() && PickerData::connection()->isOpen();
}
} // namespace

Z_Norek::Z_Norek(QWidget *parent)
    : PickerFrame(parent)
{
    setObjectName(QStringLiteral("Z_Norek"));
    SetCaption(ZText::AccountCodeCaption);
    codeBox()->setMaxLength(20);
    showNameEnd();
}

void Z_Norek::setStoredId(const QVariant &id)
{
    // Ids are compared by the number in their text, so 12 replaced by the string "12" raises no
    // Change.
    const bool changed = PickerData::leadingNumber(m_id.toString()) != PickerData::leadingNumber(id.toString());
    m_id = id;
    if (changed)
        emit Change();
}

void Z_Norek::lookupByCode()
{
    if (!periodOpen())
        return;
    nameBox()->clear();
    const QVariantList row = PickerData::findRow(LaterSql::NorekByCode, {codeBox()->text()});
    if (row.size() >= 2) {
        nameBox()->setText(row[0].toString());
        setStoredId(row[1]);
    } else {
        // A code that is not found loses its id, but the typed text stays in the code box.
        setStoredId(QVariant());
    }
}

void Z_Norek::lookupById()
{
    if (!periodOpen())
        return;
    nameBox()->clear();
    const QVariantList row = PickerData::findRow(LaterSql::NorekById, {m_id.toLongLong()});
    if (row.size() >= 2) {
        nameBox()->setText(row[0].toString());
        codeBox()->setText(row[1].toString());
    } else {
        codeBox()->clear();
    }
}

// The code box goes first: a code in it is looked up and replaces m_id. A positive m_id then
// rewrites both boxes. With an empty code box and m_id 7, the first step only clears the name and
// the second fills both boxes from account 7. The read can therefore raise Change.
QVariant Z_Norek::ID_H()
{
    if (periodOpen()) {
        if (!codeBox()->text().isEmpty())
            lookupByCode();
        else
            nameBox()->clear();
        if (m_id.toLongLong() > 0)
            lookupById();
    }
    return m_id;
}

void Z_Norek::SetID_H(const QVariant &id)
{
    // Written directly, so setting an id from code raises no Change here, unlike a lookup by code.
    m_id = id;
    if (PickerData::isEmptyValue(id))
        Claer();
    else
        lookupById();
}

QString Z_Norek::Code_H() const
{
    return codeBox()->text();
}

void Z_Norek::SetCode_H(const QString &code)
{
    codeBox()->setText(code);
    if (PickerData::leadingNumber(code) == 0)
        Claer();
    else
        lookupByCode();
}

bool Z_Norek::MSG_Is_End_Sath(bool)
{
    const auto &isLeaf = Accounts().IsLeafNorek;
    // Without the service each code passes as a leaf. Of the other answers, Group gets the
    // last-level message and the rest get the not-found message. The flag argument has no effect.
    const AccountsService::Leaf answer = isLeaf ? isLeaf(codeBox()->text()) : AccountsService::Leaf::Leaf;
    if (answer == AccountsService::Leaf::Leaf)
        return true;
    ShowMessage(answer == AccountsService::Leaf::Group ? ZText::LastLevelOnly : CoreTexts::CodeNotFound,
                MessageType::Warning, hostWindow() ? hostWindow()->windowTitle() : QString());
    codeBox()->setFocus();
    return false;
}

void Z_Norek::Claer()
{
    PickerFrame::Claer();
    m_id = QVariant();
}

void Z_Norek::enterPressed()
{
    if (codeBox()->text().size() == NorekCodeLength)
        emit KeyLost();
    else
        finder();
}

void Z_Norek::finder()
{
    if (const auto &select = Accounts().SelectNorek) {
        QString code = codeBox()->text();
        // The browser starts from the current id and code, and both are replaced only when it
        // returns true.
        QVariant id = m_id;
        if (select(hostWindow(), code, id, m_endSath)) {
            codeBox()->setText(code);
            m_id = id;
        }
    }
    finishFinder();
}

void Z_Norek::noSelection()
{
    setStoredId(QVariant());
}
