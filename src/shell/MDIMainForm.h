#pragma once

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class Database;
class QAction;
class QPushButton;
class QLabel;
class QMenu;
struct MenuEntry;

// Per-user appearance values ("sknForm", "PicBack"), one section per UserId,
// in the program's per-user settings (an INI file under the XDG config
// folder, named after the executable).
QString PerUserValue(const QString &name, const QString &fallback = QString());
void SetPerUserValue(const QString &name, const QString &value);
// Reads "sknForm" into FormSkin and seeds "PicBack" with the default picture
// when it is absent or empty.
void LoadPerUserSettings();

// The shipped background: ProgramFolder()/Media/Back.jpg, drawn by the
// program the first time it is asked for.
QString DefaultBackgroundPath();
QImage DrawDefaultBackground(const QSize &size);

// What the main window calls of the lower modules; ShellInstall fills it,
// tests install fakes. An empty function is skipped.
struct MainWindowServices
{
    // The restore of a backup file (it asks its own questions).
    std::function<bool(const QString &file)> restoreFile;
    // The automatic backup of the period and main databases on leaving.
    std::function<bool()> autoBackup;
    // Activity notice: 2 status-bar double click, 4 logout.
    std::function<void(int kind, const QString &text)> sendNotice;
    // Ends the program after the window has closed.
    std::function<void()> endProgram;
    // The picture chooser: title and starting path; empty when none chosen.
    std::function<QString(const QString &title, const QString &start)> choosePicture;
};
MainWindowServices &MainWindowHooks();

// The program's frame window: menus filtered by the user's rights, status
// bar, background picture, skin, dropped backups and the leaving sequence.
class MDIMainForm : public QMainWindow
{
    Q_OBJECT
public:
    // One instance for the program's life, made on first reference.
    static MDIMainForm *instance();
    static bool exists();
    // Drops the instance (tests and a new login after a restore).
    static void destroyInstance();

    // The window's load: status bar, rights, caption, skin, background.
    void loadForm();

    // Panels from 1: 1 Today, 2 time, 3 user, 4 TodayLong, 5 skin picture,
    // 6 the working period's name.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    QLabel *panel(int panel) const;

    // The menu action of a control-array element, e.g. ("MNU_A_Faktor", 0).
    QAction *menuAction(const QString &control, int index) const;
    QMenu *topMenu(int index) const;

    // Set_MNU_User: shows exactly the items the user's rights allow.
    void applyRights();
    // " " followed by the company name.
    void refreshCaption();

    // The menu's routines.
    void chooseSkin();
    void chooseBackground();
    void removeBackground();
    // A dropped or given backup file, through the restore road; false when
    // it is not a backup or the user may not restore.
    bool restoreDroppedFile(const QString &path);

    QImage backgroundImage() const;
    // Gives the focus back to the main window after a window closed.
    void focusShortcutBar();

    // The shortcut buttons of the logged-in user, from `main` (the main
    // connection when null).
    void Load_SC(Database *main = nullptr);
    QPushButton *shortcutButton(int index) const;
    // The right button on a shortcut: remembers it and pops up the menu.
    void Popup_SC(int index);
    // The pop-up's items: 0 edit, 1 delete.
    void shortcutMenuChosen(int item);
    int ShortcutIndex() const { return m_shortcutIndex; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit MDIMainForm(QWidget *parent = nullptr);
    ~MDIMainForm() override;
    void buildMenus();
    void buildStatusBar();
    void buildShortcutBar();
    void showShortcut(const struct ShortcutRecord &shortcut);
    void registerOwnRoutines();
    void loadBackground();
    void setBackground(const QImage &image);
    bool askToLeave();

    QHash<QAction *, const MenuEntry *> m_entries;
    QHash<QString, QAction *> m_actions;
    QList<QMenu *> m_topMenus;
    QList<QLabel *> m_panels;
    class BackgroundArea *m_background = nullptr;
    bool m_leaving = false;
    QList<QPushButton *> m_shortcuts;
    Database *m_shortcutDb = nullptr;
    int m_shortcutIndex = -1;
};
