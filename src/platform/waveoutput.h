#pragma once
// The system's sound output behind the wave player: one sound per file, loaded once and kept for
// the rest of the run. Each system's is in its own source file (Qt Multimedia, or Windows' own
// wave playback).

#include <QString>

namespace platform::waveoutput {

class Sound;

// The sound of the wave file at `path`, loaded on first use; null without an audio output or an
// application to own it.
Sound* preloaded(const QString& path);

// Starts `sound` from its beginning, cutting off what it was still playing; returns at once.
void playFromStart(Sound* sound);
void stop(Sound* sound);

}  // namespace platform::waveoutput
