#pragma once
#include <QIcon>

// The program's emblem (main window, splash) and the version dialog's own window icon.
QIcon appIcon();
// The emblem alone, for a box of `devicePixels` square: only the one size it is drawn from is
// read, so the splash decodes no more than it shows.
QImage appEmblem(int devicePixels);
QIcon versionIcon();
