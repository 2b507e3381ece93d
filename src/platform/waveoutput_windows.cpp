#include "platform/waveoutput.h"

#include <QFile>
#include <qt_windows.h>

#include <map>
#include <mmsystem.h>

namespace platform::waveoutput {

// The wave file's bytes, played from memory by the system: PlaySound with SND_ASYNC returns at
// once, and a new PlaySound cuts off the one before it. No audio device: PlaySound fails, silence.
class Sound
{
public:
    QByteArray wave;
};

Sound* preloaded(const QString& path)
{
    static std::map<QString, Sound> sounds;  // nodes stay put: players keep pointers
    if (const auto found = sounds.find(path); found != sounds.end())
        return &found->second;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    Sound& sound = sounds[path];
    sound.wave = file.readAll();
    return &sound;
}

void playFromStart(Sound* sound)
{
    if (!sound || sound->wave.isEmpty())
        return;
    // SND_NODEFAULT: a file the system cannot play stays silent rather than beeping.
    PlaySoundW(reinterpret_cast<LPCWSTR>(sound->wave.constData()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

void stop(Sound* sound)
{
    if (sound)
        PlaySoundW(nullptr, nullptr, 0);
}

}  // namespace platform::waveoutput
