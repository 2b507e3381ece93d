#pragma once

#include <QImage>

// The program's emblem: a hand specimen of layered rock, broken so that its front face shows
// the beds and its top face the weathered surface. Drawn for the pixel size asked for, so the
// outline stays crisp at 16 and 32 px and the finer texture appears only where it can be seen.
QImage renderEmblem(int pixels);
