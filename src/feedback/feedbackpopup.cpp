/*
 * Builds and runs the timed verdict popups. showPopup() constructs a FeedbackPopup on the stack,
 * whose constructor places it, starts its timer and then, with the switch on, sends the sound
 * commands; exec() blocks until closeByTimer() accepts the dialog. The look, the interval and the
 * wave file come from one of two Verdict constants, found through row(). The players and the test
 * interval are function statics that outlast each popup.
 */
#include "feedback/feedbackpopup.h"

#include "platform/waveplayer.h"

#include <QCheckBox>
#include <QCloseEvent>

#include <array>

namespace feedback {
namespace {

using namespace forms;
using namespace std::chrono_literals;

// What a correct and a wrong popup differ in; the four popups are one design.
struct Verdict {
    std::string_view mark;
    double markPoints;
    Twips markAt;
    std::string_view word;
    quint32 background;
    quint32 lightEdge;  // top and left
    quint32 darkEdge;   // right and bottom
    std::chrono::milliseconds interval;
    std::string_view waveFile;
};

// Must stay a namespace-scope constant, as kControls takes it by reference as a template argument.
constexpr Verdict kCorrect{"○",    60,         {240, 240, 1200, 1200}, "正解", 0x008080FF, kLightGrey, 0x000000C0,
                           1200ms, "atari.wav"};
constexpr Verdict kWrong{"×",   72,          {240, 120, 1440, 1455}, "残念", 0x00FF8080, kLightGrey, 0x00C00000,
                         700ms, "hazure.wav"};

// Twips. The right and bottom edge lines stand at 4440 and 1680, 15 twips inside these sizes, so
// they are drawn within the popup.
constexpr int kClientWidth = 4455;
constexpr int kClientHeight = 1695;

// One control table for each verdict, put together at compile time; the popups that share a
// verdict share its table.
template <const Verdict& v>
constexpr Control kControls[] = {
    label("Label1", v.mark, v.markAt, kWhite, kNoColour, v.markPoints),
    label("Label2", v.word, {2040, 360, 1920, 960}, kWhite, kNoColour, 48),
    line("Line1", 0, 0, 4440, 0, v.lightEdge, 4),
    line("Line2", 0, 1680, 0, 0, v.lightEdge, 4),
    line("Line3", 4440, 1680, 4440, 0, v.darkEdge, 4),
    line("Line4", 0, 1680, 4440, 1680, v.darkEdge, 4),
};
static_assert(namesAreUnique(kControls<kCorrect>));

struct PopupRow {
    const char* name;
    const Verdict& verdict;
    ControlTable controls;
};

const PopupRow& row(Popup which)
{
    // Indexed by the enum's value, so the rows must stand in the order of Popup. A value outside
    // the enum makes at() throw.
    static const std::array<PopupRow, 4> rows{{
        {"atari", kCorrect, kControls<kCorrect>},
        {"hazure", kWrong, kControls<kWrong>},
        {"atari2", kCorrect, kControls<kCorrect>},
        {"hazure2", kWrong, kControls<kWrong>},
    }};
    return rows.at(std::size_t(which));
}

std::chrono::milliseconds& intervalForTesting()
{
    static std::chrono::milliseconds interval{0};
    return interval;
}

}  // namespace

FeedbackPopup::FeedbackPopup(Popup which, QWidget* quiz, const QCheckBox* soundSwitch)
    : FormDialog({row(which).name,
                  {},
                  kClientWidth,
                  kClientHeight,
                  row(which).verdict.background,
                  row(which).controls,
                  Border::None},
                 quiz)
{
    const PopupRow& popup = row(which);
    // Centres on the frame of the quiz's top-level window, title bar included, even when quiz is a
    // widget inside it.
    if (quiz)
        move(quiz->window()->frameGeometry().center() - rect().center());

    // The timer runs from loading, so the sound commands below count towards its time.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    // Read once here, so a change of the test interval does not affect a popup already loaded.
    // Zero or less selects the verdict's own interval.
    timer_.setInterval(intervalForTesting() > 0ms ? intervalForTesting() : popup.verdict.interval);
    connect(&timer_, &QTimer::timeout, this, &FeedbackPopup::closeByTimer);
    timer_.start();

    // The timer already runs at this point, so a silent popup closes in the same way as one with
    // sound.
    if (!soundSwitch || soundSwitch->checkState() != Qt::Checked)
        return;
    platform::WavePlayer& player = soundPlayer(which);
    // The player outlives its popup and may still hold the device from an earlier answer, so that
    // is closed before the type and file are set and opened again.
    player.command(u"close"_qs);
    player.setDeviceType(u"waveaudio"_qs);
    player.setFileName(QString::fromUtf8(popup.verdict.waveFile));
    player.command(u"open"_qs);
    player.command(u"play"_qs);
    player.command(u"prev"_qs);
}

void FeedbackPopup::closeByTimer()
{
    // Set before accept(), because closeEvent() refuses any close while the flag is false.
    timedOut_ = true;
    accept();
}

void FeedbackPopup::closeEvent(QCloseEvent* event)
{
    if (!timedOut_)
        event->ignore();
}

void showPopup(Popup which, QWidget* quiz, const QCheckBox* soundSwitch)
{
    FeedbackPopup popup(which, quiz, soundSwitch);
    popup.exec();
}

void closeFeedbackSound(Popup which) { soundPlayer(which).command(u"close"_qs); }

platform::WavePlayer& soundPlayer(Popup which)
{
    // All four players are made on the first call, whichever one is asked for, and are indexed by
    // the enum's value like the rows above.
    static std::array<platform::WavePlayer, 4> players;
    return players.at(std::size_t(which));
}

void setPopupIntervalForTesting(std::chrono::milliseconds interval) { intervalForTesting() = interval; }

}  // namespace feedback
