#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

// Window lifecycle: every window is opened by ShowForm, dressed by
// ApplyFormSkin when it loads, recorded by FormActivated when it becomes
// active and closed by UnloadForm. The routines take any window and act on
// whatever it has of the standard control names (FormControls.h).

// The window activated last; the error report names it.
extern QPointer<QWidget> CurrentForm;

// What the lifecycle needs of the modules above it; src/app fills these.
// An empty function is skipped.
struct FormServices
{
    // Activity notice (kind 1: a window was opened) with the window's caption.
    std::function<void(int kind, const QString &text)> SendNotice;
    // Gives the focus back to the main window's shortcut bar.
    std::function<void()> FocusShortcutBar;
};
FormServices &FormHooks();

// Opens `form`: modal returns when it has been closed or hidden. Always true.
bool ShowForm(QWidget *form, bool modal = true);

// The activation routine: current window, focus back on its active control,
// then on its grid MSH when the grid shows rows and can take the focus.
void FormActivated(QWidget *form);

// The standard close; a window that refuses to close gets the focus instead.
void UnloadForm(QWidget *form);

// Standard tooltips, program icon, skin `skinIndex` (0 to 11; any other value
// leaves the platform's look) and the standard place near the screen centre.
void ApplyFormSkin(QWidget *form, int skinIndex);

// Moves a top-level window so that its frame lies inside the available area
// of its screen; a window larger than the area keeps its top left corner in
// it. Every window is kept so when shown, once a form or a skin is in use.
void KeepInsideScreen(QWidget *window);

// Tooltips of the standard buttons the window has: caption, line break, keys.
void SetStandardToolTips(QWidget *form);

// Window opacity 0 (transparent) to 255; false where the platform cannot.
bool SetFormAlpha(QWidget *form, int alpha);

// Does nothing: the login window's hook when it is shown again.
void FormNoOp(QWidget *form);

// The program's icon, drawn once.
QIcon ProgramIcon();

// Base of the program's dialogs. Its load (formLoad) runs once, before the
// window is first shown: by default the user's skin FormSkin. Activation
// runs formActivate (by default FormActivated). The keyboard rules of
// FormKeys.h are attached on construction.
class FormBase : public QDialog
{
    Q_OBJECT
public:
    explicit FormBase(QWidget *parent = nullptr);
    // A window being taken down answers no signal of its boxes: the focus
    // leaving a box as its children go must not run the box's leave work
    // (a look-up) on a window whose own parts are already gone.
    ~FormBase() override;

    // Runs the load once; ShowForm calls it before the window is shown.
    void ensureLoaded();
    bool isLoaded() const { return m_loaded; }

protected:
    virtual void formLoad();
    virtual void formActivate();

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_loaded = false;
};
