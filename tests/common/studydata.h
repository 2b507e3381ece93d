#pragma once
// What the study windows' tests read: a data file of their own (a header row, then the twelve
// rocks, each row's fields tagged so that a test can tell which row and which read it shows),
// and a generator whose values the test chooses.
#include "data/catalogue.h"
#include "data/cp932.h"
#include "data/randomdraw.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

// Field f of the header row: "題<f>"; field f of rock n's row: "<tag>:<n>-<f>", field 1 the name.
inline QString headerField(int f) { return u"題"_qs + QString::number(f); }
inline QString rockField(const QString& tag, int rock, int f)
{
    return f == 1 ? data::rockName(rock) : tag + u':' + QString::number(rock) + u'-' + QString::number(f);
}

// The number of the rock named `name` (its name in the catalogue), for a test that presses a
// rock's button by the name on it.
inline int rockNumberOf(std::string_view name)
{
    for (const data::Rock& rock : data::kCatalogue)
        if (rock.name == name)
            return rock.number;
    qFatal("no rock is named %.*s", int(name.size()), name.data());
}

class StudyDataFile
{
public:
    StudyDataFile() : path_(dir_.filePath(u"pelvarodata.csv"_qs)) { data::setDataFilePathForTesting(path_); }
    ~StudyDataFile() { data::setDataFilePathForTesting({}); }

    const QString& path() const { return path_; }
    QString dir() const { return dir_.path(); }

    // The header row and the twelve rock rows; `rename` changes the name in one rock's row.
    void write(const QString& tag = u"値"_qs, int renamedRock = 0, const QString& rename = {})
    {
        QStringList header;
        for (int f = 1; f <= 11; ++f)
            header << headerField(f);
        QStringList lines{header.join(u',')};
        for (int n = 1; n <= data::kRockCount; ++n) {
            QStringList fields;
            for (int f = 1; f <= 11; ++f)
                fields << (n == renamedRock && f == 1 ? rename : rockField(tag, n, f));
            lines << fields.join(u',');
        }
        writeBytes(data::encodeCp932(lines.join(u"\r\n"_qs) + u"\r\n"_qs));
    }
    void writeBytes(const QByteArray& bytes)
    {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the test's data file");
        file.write(bytes);
    }
    void remove() { QFile::remove(path_); }

private:
    QTemporaryDir dir_;
    QString path_;
};

// Hands out the values it is given, in order. A draw beyond them is a fault of the test, not of the
// window: the rock or panel would be left to chance, and the test would pass or fail by luck. It
// fails the running test at once; the real generator then ends the draw, so that nothing hangs.
class ScriptedRandom final : public data::RandomSource
{
public:
    explicit ScriptedRandom(std::deque<float> values) : values_(std::move(values)) {}
    void reseed(float seed) override { real_.reseed(seed); }
    float next() override
    {
        if (values_.empty()) {
            if (!ranDry_)
                QTest::qFail("the scripted generator ran dry: a draw the test gave no value for", __FILE__, __LINE__);
            ranDry_ = true;
            return real_.next();
        }
        const float v = values_.front();
        values_.pop_front();
        return v;
    }

private:
    std::deque<float> values_;
    bool ranDry_ = false;
    data::MersenneSource real_;
};

// r for which a rock draw (scale 100) gives rock n.
inline float rockDraw(int n) { return (float(n) + 0.5f) / 100.0f; }
// r for which the image quiz's draw among a rock's pictures takes the first of those left: the
// catalogue's picture, unless it was the one shown last.
inline constexpr float kFirstSpecimen = 0.0f;
// r for which a hint's draw (scale 10) gives panel p.
inline float hintDraw(int p) { return (float(p) + 0.5f) / 10.0f; }

// A study window after its load step, shown as its launcher shows it but without the modal
// loop, so that a test can act on it; null when the load step ended the program. A window that
// never becomes the active one fails the test: keys would not reach it.
template <typename Window> Window* openShown(std::unique_ptr<Window>& window)
{
    window = std::make_unique<Window>();
    if (!window->load())
        return nullptr;
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) {
        QTest::qFail(qPrintable(window->objectName() + u" never became the active window"_qs), __FILE__, __LINE__);
        return nullptr;
    }
    return window.get();
}
