/*
 * Builds three right-to-left pop-up menus once and passes each chosen item, as an index, to a
 * handler that a window installs later. The single object is made on first request and deletes
 * itself, with its menus, when the application quits.
 */
#include "shell/frmLoad.h"

#include "ui/FormBase.h"
#include "ui/FormControls.h"
#include "shell/ShellTexts.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

frmLoad *frmLoad::instance()
{
    // A QPointer turns null when the object is deleted, so a later call makes a new one instead of
    // returning a dangling pointer.
    static QPointer<frmLoad> load;
    if (!load)
        load = new frmLoad;
    return load;
}

frmLoad::frmLoad()
{
    setObjectName(QStringLiteral("frmLoad"));
    using namespace ShellText;
    m_shortcut = buildMenu(QStringLiteral("CMD_SC_MNU"), {PopEditShortcut, PopDeleteShortcut},
                           QStringLiteral("MNU_CMD"), &m_onShortcut);
    m_treeNorek = buildMenu(QStringLiteral("CMD_Tree_Norek"),
                            {PopNorekName, PopNorekCode, Separator, PopNorekDelete, Separator, PopNorekNew},
                            QStringLiteral("MNU_Tree_I"), &m_onNorek);
    m_treeSarfasl = buildMenu(QStringLiteral("CMD_Tree_Sarfasl"),
                              {PopSarfaslName, PopSarfaslCode, Separator, PopSarfaslUnlink, PopSarfaslDelete},
                              QStringLiteral("MNU_Tree_S"), &m_onSarfasl);
    // Lives as long as the program.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { deleteLater(); });
}

frmLoad::~frmLoad()
{
    // The menus have no parent, as a QMenu accepts only a widget, so they must be deleted here.
    delete m_shortcut;
    delete m_treeNorek;
    delete m_treeSarfasl;
}

QIcon frmLoad::Icon() const
{
    return ProgramIcon();
}

QMenu *frmLoad::buildMenu(const QString &name, const QList<const char16_t *> &captions, const QString &itemArray,
                          ItemHandler *handler)
{
    auto *menu = new QMenu;
    menu->setObjectName(name);
    menu->setLayoutDirection(Qt::RightToLeft);
    for (int i = 0; i < captions.size(); ++i) {
        const QString caption = QString::fromUtf16(captions[i]);
        // A separator uses up its index: in the account menu Delete is 3, not 2.
        if (caption == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu->addAction(caption);
        a->setObjectName(ControlArrayName(itemArray, i));
        // Keeps the address of the member, not a copy of the handler, so one installed later is
        // still called.
        connect(a, &QAction::triggered, this, [handler, i] {
            if (*handler)
                (*handler)(i);
        });
    }
    return menu;
}
