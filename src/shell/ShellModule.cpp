// The application shell: login, main window, menus, users and rights.
