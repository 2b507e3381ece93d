#pragma once

#include <QImage>

// The version dialog's window icon: a geologist's hand lens over a few mineral grains,
// plainly unlike the emblem in shape and colour.
QImage renderVersionIcon(int pixels);
