/*
 * Fills a tree widget from the node list of BuildAccountTree and runs the menu commands for
 * accounts and sub-heading links on the selected item. L_Data and SMA both go through build, which
 * stores ids, codes, name and level in item data roles; openLedger and the two Click_Right
 * handlers find their record through those roles. A handler that changed something ends in L_Data,
 * which clears and refills the tree, while the new-account dialog gets SMA as its callback.
 * Ledgers open through the function hooks held by AccountTreeReports.
 */
#include "ledger/accounts/frmH_tree.h"

#include "core/Database.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/Sql.h"
#include "core/WorkingState.h"
#include "ledger/accounts/AccountsTexts.h"
#include "ledger/accounts/NorekState.h"
#include "ledger/accounts/engine/AccountLevels.h"
#include "ledger/accounts/engine/Accounts.h"
#include "ledger/accounts/engine/Sarfasl.h"
#include "ledger/accounts/frmH_N_Norek.h"
#include "ui/AmountFormat.h"
#include "ui/FormControls.h"
#include "ui/SelectionContext.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

AccountTreeService &AccountTreeReports()
{
    // Built on the first call and shared by reference from then on, so whoever fills the hooks and
    // the tree that calls them work on the same object, whatever the start-up order.
    static AccountTreeService s;
    return s;
}

namespace {

// A number set apart from the text around it (left-to-right isolate), so
// that in a right-to-left line it keeps its place between its brackets.
QString isolated(const QString &number)
{
    // U+2066 opens the isolate and U+2069 closes it; without the closing mark the isolate would
    // run on to the end of the paragraph.
    return QChar(0x2066) + number + QChar(0x2069);
}

// The pictures of a debit, a credit and a zero balance.
QIcon balanceIcon(int image)
{
    // Draws a disc: blue for 1, red for 2, grey for any other number. The circle is 12 wide in a
    // 14 wide picture, which leaves a pixel on each side for the smoothed edge.
    QPixmap p(14, 14);
    // The content of a new pixmap is undefined, so it is cleared before anything is painted on it.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(image == 1 ? QColor(0, 0, 255) : image == 2 ? QColor(255, 0, 0) : QColor(160, 160, 160));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 12, 12);
    return QIcon(p);
}

// Picks the number balanceIcon expects: 250 gives 1, -250 gives 2 and 0 gives 3. The legend in the
// constructor counts its pictures in the same order.
int imageOf(qint64 balance)
{
    return balance > 0 ? 1 : balance < 0 ? 2 : 3;
}

// The key that tells nodes apart across rebuilds. Account 101 gives "101r", and sub-heading 7
// linked to it gives "101r7"; without the letter the link would read the same as an account 1017.
// build puts the same key together from item data, so both places must change together.
QString keyOf(const AccountTreeNode &n)
{
    return n.isSubHeading ? n.code + QLatin1Char('r') + n.subHeadingCode : n.code + QLatin1Char('r');
}

// The new name or code asked with the present one proposed, trimmed; empty
// when the question was cancelled or the text left as it was.
QString askChanged(const QString &prompt, const QString &present)
{
    // Callers take an empty result as "do nothing" and return before touching the database. An
    // answer of blanks only also ends up empty, so a name or code cannot be erased this way.
    const std::optional<QString> answer = AskText(prompt, present, AccountsTexts::TreeRenameTitle);
    const QString typed = answer ? answer->trimmed() : QString();
    return typed == present ? QString() : typed;
}

} // namespace

frmH_tree::frmH_tree(QWidget *parent)
    : FormBase(parent)
    , m_periodUse(AccountsTexts::TreeCaption)
{
    setObjectName(QStringLiteral("frmH_tree"));
    setWindowTitle(AccountsTexts::TreeCaption);
    setLayoutDirection(Qt::RightToLeft);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TrV"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tree's key presses pass through eventFilter first, which is how Enter reaches
    // openLedger.
    m_tree->installEventFilter(this);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(ControlArrayName(QStringLiteral("Combox"), 0));
    // build casts the chosen index straight to TreeSign, so the order of these entries has to
    // follow the values of that enum.
    m_filter->addItems(
        {AccountsTexts::TreeAll, AccountsTexts::TreeNonZero, AccountsTexts::TreeDebit, AccountsTexts::TreeCredit});
    m_exit = new QPushButton(AccountsTexts::Exit, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    auto *legend = new QHBoxLayout(panel);
    legend->addWidget(m_filter);
    const QString captions[3] = {AccountsTexts::TreeDebit, AccountsTexts::TreeCredit, AccountsTexts::TreeZero};
    // Picture i + 1 belongs to caption i: 1 debit, 2 credit, 3 zero, the same numbers imageOf
    // returns.
    for (int i = 0; i < 3; ++i) {
        auto *image = new QLabel(panel);
        image->setObjectName(ControlArrayName(QStringLiteral("Image1"), i));
        image->setPixmap(balanceIcon(i + 1).pixmap(14, 14));
        auto *label = new QLabel(captions[i], panel);
        label->setObjectName(ControlArrayName(QStringLiteral("Label1"), i));
        legend->addWidget(image);
        legend->addWidget(label);
    }
    legend->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(panel);
    bottom->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(bottom);
    resize(560, 640);

    // Connected only after the entries were added: the first entry put into an empty combo box
    // makes it current and emits this signal, which would build the tree before the form is
    // loaded.
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] { L_Data(); });
    connect(m_exit, &QPushButton::clicked, this, &frmH_tree::cmdExit_Click);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &frmH_tree::popup);
}

void frmH_tree::formLoad()
{
    // This window always takes the fourth skin.
    ApplyFormSkin(this, 3);
    // The first fill of the tree; the constructor leaves it empty.
    L_Data();
}

bool frmH_tree::L_Data()
{
    // When the read fails the tree stays empty, because build clears it before it looks at the
    // result.
    return build(true);
}

bool frmH_tree::SMA()
{
    // Items already in the tree keep their text, picture and expanded state, and none is taken
    // away, so this suits a refresh after an addition. Renames, new codes and deletions go through
    // L_Data.
    return build(false);
}

bool frmH_tree::build(bool clear)
{
    // The combo box reports -1 when nothing is selected; the bound turns that into 0, the entry
    // for all accounts.
    const TreeSign sign = TreeSign(qBound(0, m_filter->currentIndex(), 3));
    AccountTree tree;
    // The nodes are read before the widget is touched, so with `clear` false a failed read leaves
    // the shown tree as it was.
    const DbResult r = BuildAccountTree(AccountsConnection(), sign, &tree);
    if (clear)
        m_tree->clear();
    if (!r) {
        HandleDbError(this, r.error, AccountsConnection().dialect(), QStringLiteral("BuildAccountTree"), r.sql);
        return false;
    }
    // The items present, by node key, so that a rebuild without clearing
    // adds only what is new.
    QHash<QString, QTreeWidgetItem *> items;
    // After a clear there is no top-level item, so a new root is made below; otherwise the present
    // root is kept and its items are collected first.
    QTreeWidgetItem *root = m_tree->topLevelItemCount() > 0 ? m_tree->topLevelItem(0) : nullptr;
    if (root) {
        // Walks the whole tree with a list of items still to visit instead of recursion. The root
        // is the starting point but gets no entry in `items`, as it stands for no account.
        QList<QTreeWidgetItem *> pending{root};
        while (!pending.isEmpty()) {
            QTreeWidgetItem *item = pending.takeLast();
            for (int i = 0; i < item->childCount(); ++i) {
                QTreeWidgetItem *child = item->child(i);
                const QString code = child->data(0, CodeRole).toString();
                const QString sf = child->data(0, SubHeadingCodeRole).toString();
                // Must give the same text as keyOf does for the node. If the two differed, a
                // rebuild without clearing would not recognise the item and would add it a second
                // time.
                items.insert(child->data(0, LinkIdRole).toLongLong() > 0 ? code + QLatin1Char('r') + sf
                                                                         : code + QLatin1Char('r'),
                             child);
                pending << child;
            }
        }
    } else {
        root = new QTreeWidgetItem(m_tree);
        // Only the debit and credit filters give the root a total and a coloured picture; with the
        // other two it shows the company name alone beside the grey disc.
        int image = 3;
        QString text = CompanyName + QLatin1Char(' ');
        if (sign == TreeSign::Debit || sign == TreeSign::Credit) {
            image = sign == TreeSign::Debit ? 1 : 2;
            text += QLatin1Char(' ') + isolated(FormatAmount(tree.rootTotal));
        }
        root->setText(0, text);
        root->setIcon(0, balanceIcon(image));
        // The root gets no account or link id, so both roles read back as 0 there. The handlers
        // rely on this when they test for an id of 0 or less.
        root->setData(0, LevelRole, 0);
    }
    // Runs parallel to tree.nodes: made[i] is the item of node i, and a node whose `parent` is 4
    // hangs under made[4]. Parents therefore have to come before their children in the list.
    QList<QTreeWidgetItem *> made(tree.nodes.size(), nullptr);
    for (int i = 0; i < tree.nodes.size(); ++i) {
        const AccountTreeNode &n = tree.nodes.at(i);
        const QString key = keyOf(n);
        // An item found is still entered in `made`, so that new children of an old account find
        // their parent.
        if (QTreeWidgetItem *present = items.value(key)) {
            made[i] = present;
            continue;
        }
        // A negative parent index means a node directly under the root. A node whose parent has no
        // item yet is left out.
        QTreeWidgetItem *parent = n.parent < 0 ? root : made.at(n.parent);
        if (!parent)
            continue;
        auto *item = new QTreeWidgetItem(parent);
        // The amount is written without its sign and TreeNodeText gets the signed balance beside
        // it: for -1250 it receives -1250 and the formatted text of 1250.
        const qint64 amount = n.balance < 0 ? -n.balance : n.balance;
        item->setText(0, TreeNodeText(n.name, n.balance, isolated(FormatAmount(amount))));
        item->setIcon(0, balanceIcon(imageOf(n.balance)));
        item->setData(0, AccountIdRole, n.accountId);
        item->setData(0, LinkIdRole, n.linkId);
        item->setData(0, CodeRole, n.code);
        item->setData(0, SubHeadingCodeRole, n.subHeadingCode);
        item->setData(0, NameRole, n.name);
        item->setData(0, LevelRole, n.level);
        made[i] = item;
        // Entered at once, so a later node in the same list with the same key reuses this item
        // instead of making another.
        items.insert(key, item);
    }
    root->setExpanded(true);
    // The menu and openLedger work on the current item, and a clear leaves none. A rebuild without
    // clearing keeps the user's selection.
    if (!m_tree->currentItem())
        m_tree->setCurrentItem(root);
    return true;
}

void frmH_tree::openLedger()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->parent())
        return; // the root
    const QString code = item->data(0, CodeRole).toString();
    // A link id above 0 marks a sub-heading under an account, whose ledger needs both codes; an
    // account's ledger needs only its own. Each hook is tested first because calling an empty
    // std::function throws. The name passed on is the item's displayed text, not NameRole.
    if (item->data(0, LinkIdRole).toLongLong() > 0) {
        if (AccountTreeReports().showDaftarHS)
            AccountTreeReports().showDaftarHS(this, code, item->data(0, SubHeadingCodeRole).toString(), item->text(0));
    } else if (AccountTreeReports().showDaftarH) {
        AccountTreeReports().showDaftarH(this, code, item->text(0));
    }
    m_tree->setFocus();
}

bool frmH_tree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main key and Key_Enter the one on the number pad. Returning true
        // consumes the press, so the tree does not act on it as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openLedger();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frmH_tree::popup(const QPoint &at)
{
    // The menu is made for the current item; `at` only decides where it opens.
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    QMenu menu(this);
    const bool link = item->data(0, LinkIdRole).toLongLong() > 0;
    // The place of an entry in its list is the index the Click_Right handlers switch on, and an
    // empty string is a separator that uses up a number too. Accounts therefore use 0, 1, 3 and 5,
    // and links 0, 1, 3 and 4. Moving an entry means changing the handler's cases as well.
    const QStringList entries =
        link ? QStringList{AccountsTexts::TreeRenameHeading, AccountsTexts::TreeRecodeHeading, QString(),
                           AccountsTexts::TreeUnlinkHeading, AccountsTexts::TreeDeleteHeading}
             : QStringList{AccountsTexts::TreeRenameAccount,
                           AccountsTexts::TreeRecodeAccount,
                           QString(),
                           AccountsTexts::TreeDeleteAccount,
                           QString(),
                           AccountsTexts::TreeNewAccount};
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).isEmpty()) {
            menu.addSeparator();
            continue;
        }
        // `link` and `i` are captured by value, since the action runs after the loop is over.
        menu.addAction(entries.at(i), this, [this, link, i] { link ? Click_Right_Sarfasl(i) : Click_Right_Norek(i); });
    }
    // For a scrolling widget the requested position is in viewport coordinates, so it is mapped
    // from the viewport and not from the tree itself.
    menu.exec(m_tree->viewport()->mapToGlobal(at));
    m_tree->setFocus();
}

void frmH_tree::Click_Right_Norek(int index)
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    Database &db = AccountsConnection();
    const qint64 id = item->data(0, AccountIdRole).toLongLong();
    const QString name = item->data(0, NameRole).toString();
    // Set only on the paths that end in a reload; each early return leaves the tree as it is.
    bool done = false;
    switch (index) {
    case 0: {
        // An id of 0 or less is the root, which can be neither renamed, recoded nor deleted; only
        // the new-account entry works there.
        if (id <= 0)
            return;
        const QString answer = askChanged(AccountsTexts::TreeNewAccountName, name);
        if (answer.isEmpty())
            return;
        done = RenameAccount(db, id, answer) == AccountChangeResult::Saved;
        if (!done)
            ShowMessage(AccountsTexts::TreeNotSaved, MessageType::Error, windowTitle());
        break;
    }
    case 1: {
        if (id <= 0)
            return;
        // A new segment for an account without sub-accounts: theirs would
        // keep the old code.
        if (IsLeafNorekById(db, id) == NorekLeaf::Group) {
            ShowMessage(AccountsTexts::TreeHasChildren, MessageType::Warning, windowTitle());
            return;
        }
        // The question proposes just the account's own segment of its code, not the full code. The
        // answer goes through the rules for the account's level, and an empty result, as after a
        // cancel, ends the command with nothing written.
        const AccountCodeRules rules = AccountLevels().rules();
        const QString code = item->data(0, CodeRole).toString();
        QString segment;
        rules.split(code, nullptr, &segment);
        const std::optional<QString> answer =
            AskText(AccountsTexts::TreeNewAccountCode, segment, AccountsTexts::TreeRenameTitle);
        const QString typed = answer ? rules.typedSegment(rules.levelOf(code), *answer) : QString();
        if (typed.isEmpty())
            return;
        switch (RecodeAccount(db, rules, id, typed)) {
        case AccountChangeResult::Saved:
            done = true;
            break;
        // RecodeAccount can report sub-accounts itself, and the user then gets the same message as
        // from the check above.
        case AccountChangeResult::HasChildren:
            ShowMessage(AccountsTexts::TreeHasChildren, MessageType::Warning, windowTitle());
            break;
        default:
            ShowMessage(AccountsTexts::TreeNotSaved, MessageType::Error, windowTitle());
            break;
        }
        break;
    }
    case 3: {
        if (id <= 0)
            return;
        if (ShowMessage(AccountsTexts::TreeDeleteQuestion.arg(name), MessageType::Question,
                        AccountsTexts::TreeDeleteTitle) != AnswerYes)
            return;
        // Sub-accounts, use elsewhere and other failures each get their own message; only a
        // completed deletion reloads the tree.
        switch (DeleteAccount(db, id)) {
        case AccountDeleteResult::Deleted:
            done = true;
            break;
        case AccountDeleteResult::HasChildren:
            ShowMessage(AccountsTexts::TreeHasChildren, MessageType::Warning, windowTitle());
            break;
        case AccountDeleteResult::InUse:
            ShowMessage(AccountsTexts::TreeInUse, MessageType::Warning, windowTitle());
            break;
        default:
            ShowMessage(AccountsTexts::TreeNotSaved, MessageType::Error, windowTitle());
            break;
        }
        break;
    }
    case 5: {
        // A new account goes one level below the selected one, or to level 1 from the root. With
        // three levels, a selected account of level 2 gives 3 and opens the dialog; one of level 3
        // gives 4, which is past SotohCount, so a sub-heading is linked instead.
        const int level = id > 0 ? item->data(0, LevelRole).toInt() + 1 : 1;
        if (level <= AccountLevels().SotohCount) {
            // The parent and level travel through shared state rather than arguments, so they are
            // set before the dialog is created. Both parent texts are empty for a level 1 account.
            NorekEditParentCode = id > 0 ? item->data(0, CodeRole).toString() : QString();
            NorekEditParentName = id > 0 ? name : QString();
            NorekLevel = level;
            NorekEditMode = false;
            auto *dialog = new frmH_N_Norek(this);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            // The dialog gets SMA as its callback, and the return below skips L_Data, so the open
            // branches and the selection stay as they are.
            dialog->FrmHHH = [this] { SMA(); };
            ShowForm(dialog, true);
            return;
        }
        // A last-level account: link a sub-heading to it.
        RunSelection(this, SelSarfaslOfAccount, false, id);
        // The outcome of the selection is not examined here, so the tree is reloaded in any case.
        done = true;
        break;
    }
    default:
        return;
    }
    if (done)
        L_Data();
}

// Handles a link item, which joins an account and a sub-heading. Renaming, recoding and case 4
// work on the sub-heading's own id, while case 3 works on the link's id.
void frmH_tree::Click_Right_Sarfasl(int index)
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    Database &db = AccountsConnection();
    const qint64 linkId = item->data(0, LinkIdRole).toLongLong();
    if (linkId <= 0)
        return;
    SarfaslInput heading;
    // The sub-heading is read afresh through its link, so the questions propose the stored name
    // and code, not those shown in the tree. When the link is no longer found the command ends
    // quietly.
    if (!ReadSarfaslOfLink(db, linkId, &heading).found)
        return;
    const qint64 headingId = heading.id;
    const QString name = heading.name;
    bool done = false;
    switch (index) {
    case 0: {
        const QString answer = askChanged(AccountsTexts::TreeNewHeadingName, name);
        if (answer.isEmpty())
            return;
        done = RenameSarfasl(db, headingId, answer) == SarfaslSaveResult::Saved;
        if (!done)
            ShowMessage(AccountsTexts::TreeNotSaved, MessageType::Error, windowTitle());
        break;
    }
    case 1: {
        const QString answer = askChanged(AccountsTexts::TreeNewHeadingCode, heading.code);
        if (answer.isEmpty())
            return;
        done = RecodeSarfasl(db, headingId, answer) == SarfaslSaveResult::Saved;
        if (!done)
            ShowMessage(AccountsTexts::TreeNotSaved, MessageType::Error, windowTitle());
        break;
    }
    // Removes the link only and leaves the sub-heading to case 4. TreeLinkWord before the name
    // lets the user tell this question from the one for deleting the sub-heading.
    case 3:
        if (ShowMessage(AccountsTexts::TreeDeleteQuestion.arg(AccountsTexts::TreeLinkWord + name),
                        MessageType::Question, AccountsTexts::TreeDeleteTitle) != AnswerYes)
            return;
        done = DeleteSarfaslLink(db, linkId) == SarfaslDeleteResult::Deleted;
        if (!done)
            ShowMessage(AccountsTexts::TreeInUse, MessageType::Warning, windowTitle());
        break;
    case 4:
        if (ShowMessage(AccountsTexts::TreeDeleteQuestion.arg(name), MessageType::Question,
                        AccountsTexts::TreeDeleteTitle) != AnswerYes)
            return;
        done = DeleteSarfasl(db, headingId) == SarfaslDeleteResult::Deleted;
        if (!done)
            ShowMessage(AccountsTexts::TreeInUse, MessageType::Warning, windowTitle());
        break;
    default:
        return;
    }
    if (done)
        L_Data();
}

void frmH_tree::cmdExit_Click()
{
    UnloadForm(this);
}
