/*
 * Runs the main window: menus from the menu table, a status bar, eighteen shortcut buttons and a
 * background picture. The constructor builds the widgets and registers the window's own routines;
 * loadForm then fills them from the logged-in user's state, so it has to follow the login and
 * LoadPerUserSettings. Skin and picture are kept per user in an INI file, shortcuts in the
 * database. Work that belongs elsewhere, such as restore, backup, notices and ending the program,
 * goes through MainWindowHooks(), whose callbacks are tested before use.
 */
#include "shell/MDIMainForm.h"

#include "core/Connections.h"
#include "core/MessageService.h"
#include "core/ProgramFolder.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"
#include "shell/MenuTable.h"
#include "shell/ShellTexts.h"
#include "shell/ShortcutCatalogue.h"
#include "shell/UserRules.h"
#include "shell/UsersTexts.h"
#include "shell/frmLoad.h"
#include "shell/frmUserSC.h"
#include "ui/FormBase.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <array>
#include <cmath>

namespace {

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

QSettings perUserStore()
{
    // Named after the executable, as the per-user values always were.
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty())
        app = QStringLiteral("melvoran");
    // Each call opens its own QSettings object, which writes pending changes back when it is
    // destroyed at the end of the caller.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, app, app);
}

QString userSection()
{
    // For user 3 the key PicBack becomes "3/PicBack". UserId must therefore be set before a
    // per-user value is read or written.
    return QString::number(UserId) + QLatin1Char('/');
}

// QPointer turns null by itself when the window is deleted, so exists() stays right and instance()
// can build a new window.
QPointer<MDIMainForm> theInstance;

constexpr int PanelCount = 6;
// Stored when the user removed the picture on purpose. An empty value would not do, as
// LoadPerUserSettings replaces it with the default path.
const QLatin1String NoPicture(".");

} // namespace

QString PerUserValue(const QString &name, const QString &fallback)
{
    QSettings s = perUserStore();
    return s.value(userSection() + name, fallback).toString();
}

void SetPerUserValue(const QString &name, const QString &value)
{
    QSettings s = perUserStore();
    s.setValue(userSection() + name, value);
}

void LoadPerUserSettings()
{
    bool ok = false;
    const int skin = PerUserValue(QStringLiteral("sknForm"), QStringLiteral("0")).toInt(&ok);
    // A stored value that isn't a number falls back to skin 0.
    FormSkin = ok ? skin : 0;
    if (PerUserValue(QStringLiteral("PicBack")).isEmpty())
        SetPerUserValue(QStringLiteral("PicBack"), DefaultBackgroundPath());
}

QString DefaultBackgroundPath()
{
    return ProgramPath(QStringLiteral("Media/Back.jpg"));
}

QImage DrawDefaultBackground(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();

    QLinearGradient sky(0, 0, w * 0.35, h);
    sky.setColorAt(0.0, QColor(0x1d, 0x4e, 0x6b));
    sky.setColorAt(0.55, QColor(0x2f, 0x7c, 0x8c));
    sky.setColorAt(1.0, QColor(0xd9, 0xe8, 0xe2));
    p.fillRect(image.rect(), sky);

    // A quiet lattice of eight-pointed stars, as on tiled walls.
    const qreal cell = qMax<qreal>(48, w / 18);
    QPen line(QColor(255, 255, 255, 34), 1.2);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    // The loops run one cell past the edges so that stars cut by the right and bottom border are
    // drawn too.
    for (qreal y = cell / 2; y < h + cell; y += cell) {
        for (qreal x = cell / 2; x < w + cell; x += cell) {
            QPainterPath star;
            const qreal r1 = cell * 0.42, r2 = cell * 0.2;
            for (int k = 0; k < 16; ++k) {
                // Sixteen points lie 22.5 degrees apart. Even ones take the outer radius and odd
                // ones the inner, which gives eight tips; at 0.42 of a cell, neighbouring stars
                // don't touch.
                const qreal a = M_PI / 8 * k;
                const qreal r = (k % 2 == 0) ? r1 : r2;
                const QPointF pt(x + r * std::cos(a), y + r * std::sin(a));
                if (k == 0)
                    star.moveTo(pt);
                else
                    star.lineTo(pt);
            }
            star.closeSubpath();
            p.drawPath(star);
        }
    }

    // A soft light from the upper right, where a right-to-left eye begins.
    QRadialGradient glow(QPointF(w * 0.82, h * 0.18), qMax(w, h) * 0.55);
    glow.setColorAt(0.0, QColor(255, 255, 255, 90));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);

    // Two rows of hills along the bottom edge; each row is given by the
    // heights (fractions of h) at its left end, its two crests and its right end.
    auto hills = [w, h](std::array<qreal, 7> y) {
        QPainterPath path(QPointF(0, h));
        path.lineTo(0, h * y[0]);
        // The curve passes through y[0], y[3] and y[6]; the other four values are control points
        // that only pull it. Y grows downwards, so a smaller fraction is a higher hill: 0.74 of a
        // height of 1000 lies 740 pixels from the top.
        path.cubicTo(w * 0.26, h * y[1], w * 0.50, h * y[2], w * 0.72, h * y[3]);
        path.cubicTo(w * 0.84, h * y[4], w * 0.94, h * y[5], w, h * y[6]);
        path.lineTo(w, h);
        path.closeSubpath();
        return path;
    };
    p.fillPath(hills({0.74, 0.64, 0.80, 0.70, 0.66, 0.68, 0.66}), QColor(0x3d, 0x7f, 0x86, 120));
    QLinearGradient ground(0, h * 0.76, 0, h);
    ground.setColorAt(0.0, QColor(0x1f, 0x55, 0x60, 210));
    ground.setColorAt(1.0, QColor(0x12, 0x33, 0x3d, 235));
    p.fillPath(hills({0.84, 0.76, 0.92, 0.83, 0.77, 0.81, 0.78}), ground);
    return image;
}

MainWindowServices &MainWindowHooks()
{
    // The callbacks start out empty, so code that calls one needs a test and a fallback.
    static MainWindowServices services;
    return services;
}

// The picture frame: the background stretched over the client area, or the
// window's plain colour when there is none.
class BackgroundArea : public QWidget
{
public:
    explicit BackgroundArea(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("Picture1"));
        setAutoFillBackground(true);
    }
    void setImage(const QImage &image)
    {
        m_image = image;
        update();
    }
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Without an image nothing is painted, and the automatic background fill stays visible.
        if (m_image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_image);
    }

private:
    QImage m_image;
};

MDIMainForm *MDIMainForm::instance()
{
    if (!theInstance)
        theInstance = new MDIMainForm;
    return theInstance;
}

bool MDIMainForm::exists()
{
    return !theInstance.isNull();
}

void MDIMainForm::destroyInstance()
{
    // Deleting null does nothing, so calling this without a window is harmless.
    delete theInstance.data();
}

MDIMainForm::MDIMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIMainForm"));
    setLayoutDirection(Qt::RightToLeft);
    setAcceptDrops(true);
    m_background = new BackgroundArea(this);
    setCentralWidget(m_background);
    buildMenus();
    buildStatusBar();
    buildShortcutBar();
    // The routines capture this window, which is why the destructor has to take them back.
    registerOwnRoutines();
    resize(1100, 720);
}

MDIMainForm::~MDIMainForm()
{
    // The registered lambdas hold a pointer to this window; left in place, they would call into a
    // deleted object. The names must match those in registerOwnRoutines.
    for (const char *routine : {"MDI_Exit", "MDI_Skin", "MDI_Picture", "MDI_NoPicture"})
        SetOpener(QLatin1String(routine), {});
}

void MDIMainForm::buildMenus()
{
    // Holds the menu opened last at each level, so the table must list a parent before its
    // children. An entry of level 1 goes into menus[0], one of level 2 into menus[1].
    QMenu *menus[3] = {nullptr, nullptr, nullptr};
    for (const MenuEntry &e : MenuTable()) {
        // Only a top entry can do without a parent; the other kinds use this pointer unchecked and
        // need a level of at least 1.
        QMenu *parentMenu = e.level > 0 ? menus[e.level - 1] : nullptr;
        switch (e.kind) {
        case MenuKind::Top: {
            QMenu *menu = menuBar()->addMenu(e.captionText());
            menu->setObjectName(e.controlName());
            menu->menuAction()->setObjectName(e.controlName());
            menus[0] = menu;
            m_topMenus << menu;
            break;
        }
        case MenuKind::Submenu: {
            QMenu *menu = parentMenu->addMenu(e.captionText());
            menu->setObjectName(e.controlName());
            menu->menuAction()->setObjectName(e.controlName());
            menus[1] = menu;
            // Keys are stored in lower case because menuAction() looks them up that way. Top menus
            // are left out and are reached through topMenu().
            m_actions.insert(e.controlName().toLower(), menu->menuAction());
            break;
        }
        case MenuKind::Separator: {
            QAction *a = parentMenu->addSeparator();
            a->setObjectName(e.controlName());
            m_actions.insert(e.controlName().toLower(), a);
            break;
        }
        case MenuKind::Item: {
            QAction *a = parentMenu->addAction(e.captionText());
            a->setObjectName(e.controlName());
            if (*e.key)
                a->setShortcut(QKeySequence(e.keyText()));
            // The pointer is kept in the lambda and in m_entries, so the table's entries must stay
            // where they are for as long as the window lives.
            const MenuEntry *entry = &e;
            connect(a, &QAction::triggered, this, [this, entry] { RunMenuEntry(*entry, ShellRoad::Menu, this); });
            m_entries.insert(a, entry);
            m_actions.insert(e.controlName().toLower(), a);
            break;
        }
        }
    }
}

void MDIMainForm::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Proportions of the design widths (1440, 1440, 2440, 5000, 800, 1440).
    const int stretch[PanelCount] = {14, 14, 24, 50, 8, 14};
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(ControlArrayName(QStringLiteral("StatusBar1_Panel"), i + 1));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        // A QLabel has no double-click signal, so eventFilter() catches the event instead.
        label->installEventFilter(this);
        bar->addPermanentWidget(label, stretch[i]);
        m_panels << label;
    }
    // Index 4 is panel 5, as the panel numbers used elsewhere start at 1.
    m_panels[4]->setToolTip(text(ShellText::SkinTooltip));
    m_panels[4]->setPixmap(ProgramIcon().pixmap(16, 16));

    auto *clock = new QTimer(this);
    auto tick = [this] { setPanelText(2, QTime::currentTime().toString(QStringLiteral("HH:mm"))); };
    connect(clock, &QTimer::timeout, this, tick);
    // Checking every 15 seconds keeps the minute display at most about that far behind. The direct
    // tick() below fills the panel at once and needs the labels made above.
    clock->start(15000);
    tick();
}

void MDIMainForm::buildShortcutBar()
{
    // Nine buttons along the top edge and nine along the bottom.
    for (int strip = 0; strip < 2; ++strip) {
        auto *bar = new QToolBar(this);
        bar->setObjectName(ControlArrayName(QStringLiteral("MDI_SCT"), strip));
        bar->setMovable(false);
        bar->setFloatable(false);
        addToolBar(strip == 0 ? Qt::TopToolBarArea : Qt::BottomToolBarArea, bar);
        for (int k = 0; k < 9; ++k) {
            // The numbering runs on across the strips: the top one holds 0 to 8, the bottom one 9
            // to 17.
            const int i = strip * 9 + k;
            auto *b = new QPushButton(bar);
            b->setObjectName(ControlArrayName(QStringLiteral("Cmd_SC"), i));
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // The buttons never take the keyboard focus, so a click leaves it where it was.
            b->setFocusPolicy(Qt::NoFocus);
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
            b->setContextMenuPolicy(Qt::CustomContextMenu);
            // The tag is read at the click, not here, so showShortcut can change a button's target
            // without connecting it again.
            connect(b, &QPushButton::clicked, this, [this, b] { Open_Form_SC(b->property("Tag").toString(), this); });
            connect(b, &QPushButton::customContextMenuRequested, this, [this, i] { Popup_SC(i); });
            bar->addWidget(b);
            m_shortcuts << b;
        }
    }
}

QPushButton *MDIMainForm::shortcutButton(int index) const
{
    return index >= 0 && index < m_shortcuts.size() ? m_shortcuts[index] : nullptr;
}

void MDIMainForm::showShortcut(const ShortcutRecord &shortcut)
{
    QPushButton *b = shortcutButton(shortcut.index);
    if (!b)
        return;
    b->setText(shortcut.caption.isEmpty() ? QString() : ShortcutButtonCaption(shortcut));
    b->setToolTip(shortcut.toolTip);
    b->setProperty("Tag", shortcut.formName);
    // A place with no shortcut stays quiet: a flat outline that a right click
    // still fills, not a blank button that looks like one to press.
    const bool empty = shortcut.caption.isEmpty();
    b->setFlat(empty);
    // A style sheet doesn't notice a changed property by itself; unpolish and polish make it look
    // again. Skipping this when nothing changed saves work for all eighteen buttons on each load.
    if (b->property("mvEmpty").toBool() != empty) {
        b->setProperty("mvEmpty", empty);
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
}

void MDIMainForm::Load_SC(Database *main)
{
    // The pointer is kept for the later edit and delete, so the database object must outlive its
    // use by this window.
    m_shortcutDb = main ? main : &MainConnection();
    // All places are emptied first, since the stored records cover just the filled ones. With a
    // closed database the bar stays empty.
    for (int i = 0; i < m_shortcuts.size(); ++i)
        showShortcut(ShortcutRecord{i, {}, {}, {}});
    if (!m_shortcutDb->isOpen())
        return;
    // The leading :: picks the free function; without it the member of the same name would be
    // found.
    for (const ShortcutRecord &s : ::Load_SC(*m_shortcutDb, UserId))
        showShortcut(s);
}

void MDIMainForm::Popup_SC(int index)
{
    // One menu serves all the buttons and its handler receives just the chosen item, so the
    // button's index is remembered here before the menu opens.
    m_shortcutIndex = index;
    frmLoad *load = frmLoad::instance();
    load->setShortcutMenuHandler([this](int item) { shortcutMenuChosen(item); });
    load->CMD_SC_MNU()->popup(QCursor::pos());
}

void MDIMainForm::shortcutMenuChosen(int item)
{
    QPushButton *b = shortcutButton(m_shortcutIndex);
    if (!b || !m_shortcutDb)
        return;
    // Item 0 edits the shortcut; any other item goes on to deletion.
    if (item == 0) {
        frmUserSC editor(*m_shortcutDb, UserId, m_shortcutIndex, b->property("Tag").toString(), this);
        ShowForm(&editor, true);
        // The button is redrawn from the saved record, with no need to reload the whole bar.
        if (editor.wasSaved())
            showShortcut(editor.saved());
        return;
    }
    if (b->text().isEmpty())
        return;
    if (ShowMessage(QString::fromUtf16(UsersText::ShortcutDeleteAsk), MessageType::WarningQuestion,
                    QString::fromUtf16(UsersText::ShortcutTitle)) != AnswerYes)
        return;
    showShortcut(ShortcutRecord{m_shortcutIndex, {}, {}, {}});
    DeleteShortcut(*m_shortcutDb, UserId, m_shortcutIndex);
}

void MDIMainForm::keyPressEvent(QKeyEvent *event)
{
    // The digits click the first ten shortcut buttons.
    const int key = event->key();
    // Masking out the keypad modifier lets the numeric pad work as well, while a digit with Ctrl,
    // Alt or Shift passes on. Key 0 clicks index 0 and key 9 clicks index 9, the first button of
    // the bottom strip.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (QPushButton *b = shortcutButton(key - Qt::Key_0))
            b->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MDIMainForm::registerOwnRoutines()
{
    SetOpener(QStringLiteral("MDI_Exit"), [this](QWidget *, bool, int) { close(); });
    SetOpener(QStringLiteral("MDI_Skin"), [this](QWidget *, bool, int) { chooseSkin(); });
    SetOpener(QStringLiteral("MDI_Picture"), [this](QWidget *, bool, int) { chooseBackground(); });
    SetOpener(QStringLiteral("MDI_NoPicture"), [this](QWidget *, bool, int) { removeBackground(); });
}

void MDIMainForm::loadForm()
{
    SetKeyboardLanguage(1);
    setPanelText(1, Today);
    // setPanelText removes the leading tab before showing the text.
    setPanelText(3, QStringLiteral("\t") + text(ShellText::UserPanelPrefix) + UserName);
    setPanelText(4, TodayLong);
    setPanelText(6, DoreName);
    applyRights();
    refreshCaption();
    Load_SC();
    Load_Form_List();
    // FormSkin and the picture path are used as LoadPerUserSettings left them.
    ApplyFormSkin(this, FormSkin);
    loadBackground();
}

void MDIMainForm::setPanelText(int panelNo, const QString &value)
{
    if (QLabel *label = panel(panelNo))
        label->setText(value.startsWith(QLatin1Char('\t')) ? value.mid(1) : value);
}

QString MDIMainForm::panelText(int panelNo) const
{
    const QLabel *label = panel(panelNo);
    return label ? label->text() : QString();
}

QLabel *MDIMainForm::panel(int panelNo) const
{
    // Panel numbers are 1-based: 6 gives the last label, while 0 and 7 give null, which the
    // callers test.
    return panelNo >= 1 && panelNo <= m_panels.size() ? m_panels[panelNo - 1] : nullptr;
}

QAction *MDIMainForm::menuAction(const QString &control, int index) const
{
    // An unknown control gives null.
    return m_actions.value(ControlArrayName(control, index).toLower());
}

QMenu *MDIMainForm::topMenu(int index) const
{
    return index >= 0 && index < m_topMenus.size() ? m_topMenus[index] : nullptr;
}

void MDIMainForm::applyRights()
{
    // m_entries holds just the clickable items, so submenus and separators keep their visibility.
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        it.key()->setVisible(IsMenuEntryShown(*it.value()));
}

void MDIMainForm::refreshCaption()
{
    setWindowTitle(QLatin1Char(' ') + (CompanyName.isEmpty() ? text(ShellText::ProgramTitle) : CompanyName));
}

void MDIMainForm::chooseSkin()
{
    // The user sees skins counted from 1 and the program stores them from 0: skin 2 is offered as
    // "3", and the answer "5" sets 4. A cancelled box becomes an empty text, which fails the
    // conversion below and keeps the skin.
    const QString answer = AskText(text(ShellText::SkinPrompt), QString::number(FormSkin + 1),
                                   text(ShellText::ProgramTitle))
                               .value_or(QString());
    bool ok = false;
    const double value = ToAsciiDigits(answer.trimmed()).toDouble(&ok);
    if (ok && value > 0) {
        const long long skin = std::llround(value - 1);
        // The accepted answers thus end at 256, which is stored as 255.
        if (skin >= 0 && skin <= 255)
            FormSkin = int(skin);
    }
    SetPerUserValue(QStringLiteral("sknForm"), QString::number(FormSkin));
    ApplyFormSkin(this, FormSkin);
}

void MDIMainForm::chooseBackground()
{
    const QString start = PerUserValue(QStringLiteral("PicBack"));
    const QString title = text(ShellText::PictureTitle);
    QString path;
    if (MainWindowHooks().choosePicture)
        path = MainWindowHooks().choosePicture(title, start);
    else
        path = QFileDialog::getOpenFileName(this, title, start == NoPicture ? QString() : start,
                                            text(ShellText::PictureFilter));
    if (path.isEmpty())
        return;
    SetPerUserValue(QStringLiteral("PicBack"), path);
    setBackground(QImage(path));
}

void MDIMainForm::removeBackground()
{
    // The marker is stored rather than an empty value, so the default picture doesn't return at
    // the next login.
    SetPerUserValue(QStringLiteral("PicBack"), NoPicture);
    setBackground(QImage());
}

QImage MDIMainForm::backgroundImage() const
{
    return m_background->image();
}

void MDIMainForm::loadBackground()
{
    const QString path = PerUserValue(QStringLiteral("PicBack"));
    if (path.isEmpty() || path == NoPicture) {
        setBackground(QImage());
        return;
    }
    // The shipped picture is drawn once into the program folder, where the
    // user may also replace it.
    if (QFileInfo(path) == QFileInfo(DefaultBackgroundPath()) && !QFileInfo::exists(path)) {
        const QImage drawn = DrawDefaultBackground(QSize(1600, 1000));
        // Saving doesn't create folders, so the folder has to exist first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // If the file can't be written, for instance in a read-only folder, the drawn image is
        // shown straight from memory and drawn again next time.
        if (!drawn.save(path, "JPG", 90)) {
            setBackground(drawn);
            return;
        }
    }
    setBackground(QImage(path));
}

void MDIMainForm::setBackground(const QImage &image)
{
    m_background->setImage(image);
}

void MDIMainForm::focusShortcutBar()
{
    // While a modal window is open the focus must stay there.
    if (!isVisible() || QApplication::activeModalWidget())
        return;
    activateWindow();
    // The picture area doesn't handle digit keys, so they travel up to keyPressEvent, which clicks
    // the buttons.
    m_background->setFocus();
}

bool MDIMainForm::restoreDroppedFile(const QString &path)
{
    const QString file = path.trimmed();
    if (!file.toUpper().endsWith(QLatin1String(".BAK")))
        return false;
    // Every road to a restore asks for the restore right, as the menu does.
    if (!UserHasRight(RightsAdmin, RightRestore))
        return false;
    if (!MainWindowHooks().restoreFile) {
        ShowMessage(text(ShellText::NotReadyYet), MessageType::Notice, text(ShellText::S_Restore));
        return false;
    }
    MainWindowHooks().restoreFile(file);
    // True means that the restore was handed over, not that it succeeded.
    return true;
}

void MDIMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Any dragged link or file is accepted here; the ending and the rights are checked on the
    // drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MDIMainForm::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // Only the first file counts.
    event->acceptProposedAction();
    const QUrl first = urls.first();
    if (first.isLocalFile())
        restoreDroppedFile(first.toLocalFile());
}

bool MDIMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The cast gives null for an object that isn't a label, and the list holds no null, so other
    // objects fall through to the base class.
    if (event->type() == QEvent::MouseButtonDblClick && m_panels.contains(qobject_cast<QLabel *>(watched))) {
        if (MainWindowHooks().sendNotice)
            MainWindowHooks().sendNotice(2,
                                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MDIMainForm::askToLeave()
{
    // The master login leaves at once: nothing is asked, sent or backed up.
    if (MasterLogin) {
        SetKeyboardLanguage(2);
        return true;
    }
    // Any answer but yes returns before the keyboard, the notices or the backup are touched.
    if (ShowMessage(text(ShellText::ExitQuestion), MessageType::WarningQuestion, windowTitle()) != AnswerYes)
        return false;
    SetKeyboardLanguage(2);
    if (MainWindowHooks().sendNotice)
        MainWindowHooks().sendNotice(4, UserName);
    // The program ends whatever the backup's outcome; the backup reports it.
    if (AutoBackup && MainWindowHooks().autoBackup)
        MainWindowHooks().autoBackup();
    return true;
}

void MDIMainForm::closeEvent(QCloseEvent *event)
{
    // The flag turns away a further close event while the program is ending, so the question, the
    // notice and the backup aren't repeated.
    if (m_leaving || !askToLeave()) {
        event->ignore();
        return;
    }
    m_leaving = true;
    event->accept();
    // The hook takes over the whole ending; the event loop is told to quit here only when there is
    // none.
    if (MainWindowHooks().endProgram)
        MainWindowHooks().endProgram();
    else
        QCoreApplication::quit();
}
