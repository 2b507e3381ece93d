#pragma once
// The answer feedback of the two quizzes: a popup that gives the verdict for a moment and
// closes itself, with a wave sound when the quiz's sound switch is on.
//
//   answer handler ──showPopup──▶ popup loads: timer starts; switch on → its player plays
//        (waits, modal)            popup shown, centred over the quiz
//        ◀── returns ───────────── timer ticks (1200 ms correct, 700 ms wrong): popup gone
//   Back ──closeFeedbackSound──▶ the popup's player closes; the popup itself never appears
//
// Each popup has its own player, which outlives the popup: a sound may play on after it closed.

#include <chrono>

class QCheckBox;
class QWidget;

namespace platform {
class WavePlayer;
}

namespace feedback {

// atari and hazure answer the four-hint quiz, atari2 and hazure2 the image quiz.
enum class Popup { atari, hazure, atari2, hazure2 };

// Shows `which` modally over `quiz` and returns once it has closed itself. If `soundSwitch`
// is checked as the popup loads, the popup's player plays "atari.wav" or "hazure.wav".
void showPopup(Popup which, QWidget* quiz, const QCheckBox* soundSwitch);

// Closes the sound device that `which`'s player holds, stopping a sound still playing.
// Shows nothing and sounds nothing; without an open device it does nothing.
void closeFeedbackSound(Popup which);

// The player of `which`, for tests to read what it was told.
platform::WavePlayer& soundPlayer(Popup which);

// For tests and benchmarks that walk through many answers: every popup closes after `interval`
// rather than its designed 1200 ms or 700 ms; zero restores the designed intervals. Nothing else
// changes: the timer still runs from loading, and the sound still plays.
void setPopupIntervalForTesting(std::chrono::milliseconds interval);

}  // namespace feedback
