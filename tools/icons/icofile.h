#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writes a Windows .ico holding each image as a PNG-compressed entry (square, at most 256 px),
// smallest first. False if an image does not fit the format or the file cannot be written.
bool writeIcoFile(const QString& path, const QList<QImage>& images);
