#pragma once

class QWidget;

// Whether the window is being made active again after one of its lists or
// menus closed (with no window manager nothing else does it); true once.
bool TakePopupReturn(QWidget *form);
