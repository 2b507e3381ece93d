#include "platform/waveplayer.h"

#include "platform/waveoutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString findWaveFile(const QString& name)
{
    if (name.isEmpty())
        return {};
    for (const QString& folder : {QDir::currentPath(), QCoreApplication::applicationDirPath()}) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile() && file.isReadable())
            return file.absoluteFilePath();
    }
    return {};
}

void WavePlayer::setDeviceType(const QString& type)
{
    record(u"DeviceType="_qs + type);
    deviceType_ = type;
}

void WavePlayer::setFileName(const QString& name)
{
    record(u"FileName="_qs + name);
    fileName_ = name;
}

void WavePlayer::command(const QString& name)
{
    record(name);
    const QString verb = name.toLower();
    if (verb == u"close") {
        waveoutput::stop(sound_);
        sound_ = nullptr;
        openFile_.clear();
    } else if (verb == u"open") {
        sound_ = nullptr;
        openFile_.clear();
        if (deviceType_.compare(u"waveaudio", Qt::CaseInsensitive) != 0)
            return;
        const QString found = findWaveFile(fileName_);
        if (found.isEmpty() || QFileInfo(found).size() > kMaxWaveBytes)
            return;
        openFile_ = found;
        sound_ = waveoutput::preloaded(openFile_);
    } else if (verb == u"play") {
        // A sound that is still playing starts again from its beginning.
        waveoutput::playFromStart(sound_);
    }
    // "prev": a sound always starts at its beginning, and one that was just started is
    // there already; rewinding it further would cut off what the pupil is hearing.
}

void WavePlayer::record(const QString& entry)
{
    if (received_.size() >= kRecorded)
        received_.removeFirst();
    received_.append(entry);
}

}  // namespace platform
