#pragma once
// The wave player behind a window's multimedia control. It is driven as that control is:
// set the device type and the file name, then give command names, in any order:
//
//   close  releases the sound this player holds and stops it if it is still playing;
//   open   takes the file named by FileName, for the device type "waveaudio" only;
//   play   starts the sound from its beginning and returns at once;
//   prev   rewinds to the beginning (a sound just started is already there).
//
// Each file is loaded once into a sound kept for the rest of the run, so opening and
// playing it again costs nothing and never delays the window that plays it. A missing or
// unreadable file, one longer than kMaxWaveBytes, or no audio output, makes every command
// silent; nothing is reported.
// Commands and property settings are recorded, so that tests can read what a player was told.

#include <QString>
#include <QStringList>

namespace platform {

namespace waveoutput {
class Sound;
}

// Sounds are read whole into memory; a feedback sound lasts about a second (the shipped
// ones are about 100 KB), and a longer file is refused unread.
constexpr qint64 kMaxWaveBytes = 8 * 1024 * 1024;

class WavePlayer
{
public:
    void setDeviceType(const QString& type);
    void setFileName(const QString& name);
    void command(const QString& name);  // unknown commands are recorded and ignored

    // The file this player holds open, as found on disk; empty when it holds none (a file
    // past kMaxWaveBytes is never held).
    QString openFile() const { return openFile_; }

    // What the player was told, oldest first: "close", "DeviceType=waveaudio",
    // "FileName=atari.wav", "open", "play", "prev". Only the latest kRecorded entries are
    // kept, so a long run does not grow.
    static constexpr int kRecorded = 64;
    QStringList receivedCommands() const { return received_; }
    void clearReceivedCommands() { received_.clear(); }

private:
    void record(const QString& entry);

    QString deviceType_;
    QString fileName_;
    QString openFile_;
    waveoutput::Sound* sound_ = nullptr;  // null: no audio output, or nothing open
    QStringList received_;
};

// Where a bare wave file name is found: in the current directory, else beside the program.
// Empty when it is in neither.
QString findWaveFile(const QString& name);

}  // namespace platform
