#pragma once
#include <QIcon>

// The program's emblem (main window, splash) and the version dialog's own window icon.
QIcon appIcon();
QIcon versionIcon();
