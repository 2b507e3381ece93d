#include "platform/waveoutput.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <map>

namespace platform::waveoutput {

// Loading runs in Qt's sample cache; a play given while it loads starts as soon as the sound is
// ready. The effect is owned by the application, so a sound outlives no application.
class Sound
{
public:
    QPointer<QSoundEffect> effect;
};

Sound* preloaded(const QString& path)
{
    static std::map<QString, Sound> sounds;  // nodes stay put: players keep pointers
    Sound& sound = sounds[path];
    if (sound.effect)
        return &sound;
    // Without an output Qt would warn at every play; without an application nothing owns it.
    if (!QCoreApplication::instance() || QMediaDevices::audioOutputs().isEmpty())
        return nullptr;
    sound.effect = new QSoundEffect(QCoreApplication::instance());
    sound.effect->setSource(QUrl::fromLocalFile(path));
    return &sound;
}

void playFromStart(Sound* sound)
{
    if (!sound || !sound->effect)
        return;
    // Stopping first makes a sound that is still playing start again from its beginning.
    sound->effect->stop();
    sound->effect->play();
}

void stop(Sound* sound)
{
    if (sound && sound->effect)
        sound->effect->stop();
}

}  // namespace platform::waveoutput
