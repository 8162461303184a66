#pragma once

#include <QIcon>
#include <QObject>
#include <functional>

class QMenu;

// The program's shared services that need an object to live on: the icon and
// the pop-up menus of the shortcut bar and of the account tree. Made at first
// use, kept until the program ends. The hot-key timer is the form
// framework's (FormKeyDown, RunPendingHotkey), the notice socket the data
// layer's (SendNotice), and the upgrade scripts are the schema files: none
// of them needs a window here.
class frmLoad : public QObject
{
    Q_OBJECT
public:
    static frmLoad *instance();

    QIcon Icon() const;

    // Each handler receives the index of the chosen item (separators are
    // never offered); until a window installs one, the menus do nothing.
    using ItemHandler = std::function<void(int index)>;
    // "اصلاح ميانبر" 0, "حذف ميانبر" 1.
    QMenu *CMD_SC_MNU() const { return m_shortcut; }
    void setShortcutMenuHandler(ItemHandler handler) { m_onShortcut = std::move(handler); }
    // Account node: 0 name, 1 code, 3 delete, 5 new.
    QMenu *CMD_Tree_Norek() const { return m_treeNorek; }
    void setTreeNorekHandler(ItemHandler handler) { m_onNorek = std::move(handler); }
    // Sub-heading node: 0 name, 1 code, 3 unlink, 4 delete.
    QMenu *CMD_Tree_Sarfasl() const { return m_treeSarfasl; }
    void setTreeSarfaslHandler(ItemHandler handler) { m_onSarfasl = std::move(handler); }

private:
    frmLoad();
    ~frmLoad() override;
    QMenu *buildMenu(const QString &name, const QList<const char16_t *> &captions, const QString &itemArray,
                     ItemHandler *handler);

    QMenu *m_shortcut = nullptr;
    QMenu *m_treeNorek = nullptr;
    QMenu *m_treeSarfasl = nullptr;
    ItemHandler m_onShortcut;
    ItemHandler m_onNorek;
    ItemHandler m_onSarfasl;
};
