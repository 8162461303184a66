#pragma once

#include "core/Actions.h"
#include "ui/FormBase.h"

#include <QPointer>

// Each window exists once: a second call brings the open one forward. A
// modal call returns when the window has closed. `make` builds the window
// when none is open.
template <class Window, class Make> void OpenWindowOnce(QWidget *owner, bool modal, Make make)
{
    static QPointer<Window> open;
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    delete open.data();
    Window *window = make(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    open = window;
    ShowForm(window, modal);
}

template <class Window> void OpenWindowOnce(QWidget *owner, bool modal)
{
    OpenWindowOnce<Window>(owner, modal, [](QWidget *parent) { return new Window(parent); });
}

// Registers a window that takes no mode under its class name, opened once.
template <class Window> void RegisterWindowOpener(const char *target)
{
    SetOpener(QLatin1String(target), [](QWidget *owner, bool modal, int) { OpenWindowOnce<Window>(owner, modal); });
}
