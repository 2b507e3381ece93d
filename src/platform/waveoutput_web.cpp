// The browser: the page's Web Audio. A sound's bytes are read from the page's file system and
// decoded by the browser; a play given while it decodes starts as soon as it is ready. Browsers
// keep audio silent until the person has clicked or pressed a key in the page, so the first such
// gesture wakes it.

#include "platform/waveoutput.h"

#include "data/regularfile.h"

#include <emscripten.h>
#include <map>

// Returns the sound's number in the page, or -1 when the page has no audio.
// JavaScript: kept as written.
// clang-format off
EM_JS(int, webAudioLoad, (const char* bytes, int size), {
    var audio = Module.tessimoraAudio;
    if (!audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context)
            return -1;
        audio = Module.tessimoraAudio = {context : new Context(), sounds : [], played : 0};
        var wake = function() {
            if (audio.context.state !== "running")
                audio.context.resume();
        };
        ["pointerdown", "mousedown", "touchend", "keydown"].forEach(function(type) {
            document.addEventListener(type, wake, true);
        });
        Module.tessimoraPlay = function(n) {
            var s = audio.sounds[n];
            Module.tessimoraStop(n);
            if (!s.buffer) {
                s.wanted = true;
                return;
            }
            s.source = audio.context.createBufferSource();
            s.source.buffer = s.buffer;
            s.source.connect(audio.context.destination);
            s.source.start();
            ++audio.played;
        };
        Module.tessimoraStop = function(n) {
            var s = audio.sounds[n];
            s.wanted = false;
            if (s.source) {
                s.source.stop();
                s.source = null;
            }
        };
    }
    var sound = {buffer : null, source : null, wanted : false};
    var number = audio.sounds.push(sound) - 1;
    var copy = HEAPU8.slice(bytes, bytes + size).buffer;
    // The callback form: older Safari returns no promise.
    audio.context.decodeAudioData(copy, function(buffer) {
        sound.buffer = buffer;
        if (sound.wanted)
            Module.tessimoraPlay(number);
    }, function() { console.warn("tessimora: a sound could not be decoded"); });
    return number;
});

EM_JS(void, webAudioPlay, (int number), { Module.tessimoraPlay(number); });
EM_JS(void, webAudioStop, (int number), { Module.tessimoraStop(number); });
// clang-format on

namespace platform::waveoutput {
namespace {

// The wave files the program ships are under 100 KB.
constexpr qint64 kMaxSoundBytes = 16 * 1024 * 1024;

}  // namespace

class Sound
{
public:
    int number = -1;
};

Sound* preloaded(const QString& path)
{
    static std::map<QString, Sound> sounds;  // nodes stay put: players keep pointers
    const auto known = sounds.find(path);
    if (known != sounds.end())
        return known->second.number >= 0 ? &known->second : nullptr;
    Sound& sound = sounds[path];
    const data::FileBytes file = data::readRegularFile(path, kMaxSoundBytes);
    if (file.opened && !file.cut && !file.bytes.isEmpty())
        sound.number = webAudioLoad(file.bytes.constData(), int(file.bytes.size()));
    return sound.number >= 0 ? &sound : nullptr;
}

void playFromStart(Sound* sound)
{
    if (sound && sound->number >= 0)
        webAudioPlay(sound->number);
}

void stop(Sound* sound)
{
    if (sound && sound->number >= 0)
        webAudioStop(sound->number);
}

}  // namespace platform::waveoutput
