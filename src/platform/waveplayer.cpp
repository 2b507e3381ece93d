#include "platform/waveplayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace platform {
namespace {

// One sound per file for the whole run, owned by the application. Loading runs in Qt's
// sample cache; a play given while it loads starts as soon as the sound is ready.
QSoundEffect* preloadedSound(const QString& path)
{
    static QHash<QString, QPointer<QSoundEffect>> sounds;
    QPointer<QSoundEffect>& sound = sounds[path];
    if (sound)
        return sound;
    // Without an output Qt would warn at every play; without an application nothing owns it.
    if (!QCoreApplication::instance() || QMediaDevices::audioOutputs().isEmpty())
        return nullptr;
    sound = new QSoundEffect(QCoreApplication::instance());
    sound->setSource(QUrl::fromLocalFile(path));
    return sound;
}

}  // namespace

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
        if (sound_)
            sound_->stop();
        sound_.clear();
        openFile_.clear();
    } else if (verb == u"open") {
        sound_.clear();
        openFile_.clear();
        if (deviceType_.compare(u"waveaudio", Qt::CaseInsensitive) != 0)
            return;
        const QString found = findWaveFile(fileName_);
        if (found.isEmpty() || QFileInfo(found).size() > kMaxWaveBytes)
            return;
        openFile_ = found;
        sound_ = preloadedSound(openFile_);
    } else if (verb == u"play") {
        // Stopping first makes a sound that is still playing start again from its beginning.
        if (sound_) {
            sound_->stop();
            sound_->play();
        }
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
