// The teacher's check (tessimora --check-data): each kind of fault in a small file of its own,
// made from the shipped texts with one edit, and the shipped file itself, which is clean.
#include "data/cp932.h"
#include "datacheck/datacheck.h"
#include "forms/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using datacheck::checkDataFile;

namespace {

// The shipped texts, one line a record, split into their items (they hold no quotes).
QList<QStringList> shippedRecords()
{
    QFile file(QStringLiteral(TESSIMORA_SOURCE_DIR "/tools/pelvarodata/pelvarodata.csv"));
    // QVERIFY returns without a value, so it cannot be used in a function that returns a list;
    // qFatal ends the run instead.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the shipped texts");
    QList<QStringList> records;
    // Lines have to end in LF alone, since a CR would stay on the last item. Skipping empty parts
    // drops the one after the final LF.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        records << line.split(u',');
    return records;
}

QString joined(const QList<QStringList>& records)
{
    // Nothing is quoted or escaped here, so a comma or a quote that an edit puts into an item acts
    // as syntax in the file. The open quote row relies on that.
    QStringList lines;
    for (const QStringList& r : records)
        lines << r.join(u',');
    return lines.join(u"\r\n"_qs) + u"\r\n"_qs;
}

QByteArray cp932(const QList<QStringList>& records) { return data::encodeCp932(joined(records)); }

// One expected finding: its line and a part of its text.
struct Expected {
    int line;
    QString says;
};

}  // namespace

Q_DECLARE_METATYPE(Expected)

class TestDataCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before the other slots, so the font substitutes are in place when a check measures
    // whether a text fits its box.
    void initTestCase() { forms::installFontSubstitutes(); }
    void findings_data();
    void findings();
    void unreadableFile();
    void keepsOnlyTheFirstFindings();
    void commandLine_data();
    void commandLine();
    void qtOptionsAloneOpenTheWindows();

private:
    // Shared by all slots and removed with the object. Nothing may create missing.csv or none.csv
    // in it, because two tests need those names to lead nowhere.
    QTemporaryDir dir_;
};

void TestDataCheck::findings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<Expected>>("expected");
    QTest::addColumn<bool>("exactly");  // no finding but those expected

    const QList<QStringList> shipped = shippedRecords();
    QTest::newRow("shipped texts") << cp932(shipped) << QList<Expected>{} << true;

    // Each call edits its own copy of the shipped records, so no row sees the edit of another.
    auto edited = [&](auto edit) {
        QList<QStringList> records = shipped;
        edit(records);
        return cp932(records);
    };

    QTest::newRow("line 5 one item short")
        << edited([](auto& r) { r[4].removeLast(); })
        << QList<Expected>{{5, u"項目が10個あります"_qs},
                           {5, u"このため 5件目～13件目（閃緑岩～チャートの行） のレコードがずれて読まれます"_qs},
                           {6, u"ボタン「玄　武　岩」"_qs}}
        << false;
    QTest::newRow("line 3 one item too many")
        << edited([](auto& r) { r[2].insert(3, u"白い"_qs); })
        << QList<Expected>{{3, u"項目が12個あります"_qs}, {3, u"3件目～13件目（花こう岩～チャートの行）"_qs}} << false;
    QTest::newRow("two faults that cancel shift the records between")
        << edited([](auto& r) {
               r[3].removeLast();
               r[5].append(u"余分"_qs);
           })
        << QList<Expected>{{4, u"4件目～6件目（安山岩～玄武岩の行）"_qs},
                           {6, u"項目が12個あります（1行に11個のはずです）。このため 5件目～6件目"_qs}}
        << false;

    // The two spellings share their first and last characters, so the message names only the part
    // between them.
    QTest::newRow("name spelt otherwise")
        << edited([](auto& r) { r[2][0] = u"花崗岩"_qs; })
        << QList<
               Expected>{{3,
                          u"岩石の名前 「花崗岩」 が、ボタン「花 こ う 岩」の 「花こう岩」 と合いません（「こう」 のところが 「崗」 になっています）"_qs}}
        << true;
    // The extra character stands after the whole name, so the part of the right name it is set
    // against is empty and shown as （なし）.
    QTest::newRow("name with a full-width space")
        << edited([](auto& r) { r[12][0] = u"チャート　"_qs; })
        << QList<Expected>{{13, u"（なし） のところが 「　」 になっています"_qs}} << true;

    // The wrong encoding is the only finding: the names and item counts it would garble are not
    // reported as well.
    QTest::newRow("saved as UTF-8") << joined(shipped).toUtf8() << QList<Expected>{{1, u"UTF-8 で保存されています"_qs}}
                                    << true;
    QTest::newRow("saved as UTF-8 with a BOM")
        << "\xEF\xBB\xBF" + joined(shipped).toUtf8() << QList<Expected>{{1, u"UTF-8（BOM付き）"_qs}} << true;
    QTest::newRow("Shift_JIS with a BOM")
        << "\xEF\xBB\xBF" + cp932(shipped) << QList<Expected>{{1, u"BOM（UTF-8 の印）"_qs}} << false;
    QByteArray notCp932 = cp932(shipped);
    notCp932.insert(notCp932.indexOf("Basalt"), '\x80');
    QTest::newRow("byte that is not Shift_JIS") << notCp932 << QList<Expected>{{6, u"「�」と表示"_qs}} << true;

    // Being the only finding, it also shows that the open quote does not swallow the lines after
    // it, which would shift the records.
    QTest::newRow("quote left open in the last item")
        << edited([](auto& r) { r[3][10] = u"\""_qs + r[3][10]; })
        << QList<Expected>{{4, u"11項目めのダブルクォーテーション"_qs}} << true;

    QTest::newRow("more than 22 records") << edited([](auto& r) {
        for (int k = 0; k < 10; ++k)
            r.append(r[1]);
    }) << QList<Expected>{{23, u"22件をこえています"_qs}}
                                          << true;
    // Missing rows have no line of their own, so the finding is placed on the last line there is.
    QTest::newRow("rows missing") << edited([](auto& r) { r = r.mid(0, 5); })
                                  << QList<Expected>{{5, u"5件しかありません"_qs}} << true;

    // The message quotes a long item by its first 20 characters and an ellipsis.
    QTest::newRow("English name too wide for its boxes")
        << edited([](auto& r) { r[1][1] = u"Rhyolite (a volcanic rock rich in silica)"_qs; })
        << QList<
               Expected>{{2,
                          u"2項目めの 「Rhyolite (a volcanic…」 が、「岩石について」 のらんに入りきりません（幅 253 ピクセルのらんに"_qs}}
        << true;
    // The title is too wide in two windows, yet there is one finding that names both.
    QTest::newRow("column title too wide")
        << edited([](auto& r) { r[0][3] = u"色（白っぽいか黒っぽいか）"_qs; })
        << QList<
               Expected>{{1,
                          u"4項目めの 「色（白っぽいか黒っぽいか）」 が、暗記練習、４ヒントクイズ のらんに入りきりません"_qs}}
        << true;
    // Both expected parts belong to the same finding, since this row allows only one.
    QTest::newRow("hint too long for its panel")
        << edited([](auto& r) { r[7][9] = r[7][9].repeated(3); })
        << QList<Expected>{{8, u"10項目めの"_qs}, {8, u"４ヒントクイズ のらんに入りきりません"_qs}} << true;
}

void TestDataCheck::findings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<Expected>, expected);
    QFETCH(bool, exactly);

    const QString path = dir_.filePath(u"pelvarodata.csv"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closing writes out what is still buffered, before the check opens the file by its path.
    file.close();

    const datacheck::CheckReport report = checkDataFile(path);
    QStringList seen;
    for (const datacheck::Finding& f : report.findings)
        seen << QString::number(f.line) + u": "_qs + f.text;
    const QString all = seen.join(u'\n');
    for (const Expected& e : expected) {
        // The order of the findings is not looked at: any finding on the right line that contains
        // the text will do.
        const bool found = std::any_of(report.findings.begin(), report.findings.end(),
                                       [&](const auto& f) { return f.line == e.line && f.text.contains(e.says); });
        QVERIFY2(found, qPrintable(u"no finding on line %1 saying 「%2」 among:\n"_qs.arg(e.line).arg(e.says) + all));
    }
    // A row marked so has one finding in all, or none, however many parts of its text are
    // expected.
    if (exactly)
        QVERIFY2(report.findings.size() == qsizetype(expected.isEmpty() ? 0 : 1), qPrintable(all));
    QCOMPARE(report.exitStatus(), expected.isEmpty() ? 0 : 1);
}

void TestDataCheck::unreadableFile()
{
    // Status 2 means the file could not be read, apart from 1 for a file with findings and 0 for
    // one without.
    QCOMPARE(checkDataFile(dir_.filePath(u"missing.csv"_qs)).exitStatus(), 2);
    QCOMPARE(checkDataFile(dir_.path()).exitStatus(), 2);  // a folder under the name
    QCOMPARE(checkDataFile(QStringLiteral(TESSIMORA_SOURCE_DIR "/assets/pelvarodata.csv")).exitStatus(), 0);
}

// A finding on every line of a 4 MiB file: the report holds the first hundred, in line order
// (findings of every kind among them), and the count of all.
void TestDataCheck::keepsOnlyTheFirstFindings()
{
    const QString path = dir_.filePath(u"flood.csv"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The first line leaves a quote open, and 4194304 / 3 = 1398101 lines of a single item follow,
    // each short of its 11 items.
    file.write(data::encodeCp932(u"x,\"open\r\n"_qs) + QByteArray("x\r\n").repeated(4 * 1024 * 1024 / 3));
    file.close();

    const datacheck::CheckReport report = checkDataFile(path);

    QCOMPARE(report.findings.size(), datacheck::CheckReport::kKept);
    QVERIFY(report.total > 1'000'000);
    QCOMPARE(report.exitStatus(), 1);
    QVERIFY(report.findings[0].text.contains(u"閉じていません"_qs));  // found in another pass, still first
    QCOMPARE(report.findings[0].line, 1);
    // Neighbours may have the same line number, since one line can have several findings.
    for (qsizetype i = 1; i < report.findings.size(); ++i)
        QVERIFY(report.findings[i - 1].line <= report.findings[i].line);
}

// The program itself, as a teacher runs it in a terminal or a cron job: no display and no runtime
// folder. Where `alone` is set, `prints` is the whole output, nothing beside it.
static QProcessEnvironment terminalEnvironment()
{
    // Starts from the real environment so that the program still finds its libraries, and takes
    // out only the four variables below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

void TestDataCheck::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("prints");
    QTest::addColumn<bool>("alone");

    const QString bad = dir_.filePath(u"bad.csv"_qs);
    QFile file(bad);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write fixture");
    // Two items instead of 11 on the only line, so the file has more than one fault and its row
    // compares only a part of the output.
    file.write(data::encodeCp932(u"岩石の名前,英名\r\n"_qs));
    file.close();
    // Paths as the program prints them: with backslashes on Windows.
    const QString beside = QDir::toNativeSeparators(QStringLiteral(TESSIMORA_APP_DIR "/pelvarodata.csv"));
    const QString missing = dir_.filePath(u"none.csv"_qs);
    const QString usage = u"--check-data"_qs;  // the usage text names it

    QTest::newRow("the file beside it") << QStringList{u"--check-data"_qs} << 0
                                        << beside + u"：問題は見つかりませんでした。"_qs << true;
    QTest::newRow("a file with findings") << QStringList{u"--check-data"_qs, bad} << 1
                                          << QDir::toNativeSeparators(bad) + u":1行目：項目が2個あります"_qs << false;
    QTest::newRow("a missing file") << QStringList{u"--check-data"_qs, missing} << 2
                                    << QDir::toNativeSeparators(missing) +
            u" を読み込めません（ファイルがないか、ふつうのファイルではありません）。"_qs
                                    << true;
    QTest::newRow("version") << QStringList{u"--version"_qs} << 0 << u"Tessimora Ver.1.20"_qs << true;
    QTest::newRow("help") << QStringList{u"--help"_qs} << 0 << usage << false;
    // A file of short lines: a finding on nearly every line, but only the first hundred printed.
    const QString flood = dir_.filePath(u"flood.csv"_qs);
    QFile floodFile(flood);
    if (!floodFile.open(QIODevice::WriteOnly))
        qFatal("cannot write fixture");
    floodFile.write(QByteArray("x\r\n").repeated(4 * 1024 * 1024 / 3));
    floodFile.close();
    // Only the closing line is looked for. It has to come even though most of the findings are not
    // printed.
    QTest::newRow("a file of 1.4 million findings")
        << QStringList{u"--check-data"_qs, flood} << 1
        << u"件の問題が見つかりました（はじめの100件を表示しました）。"_qs << false;
    QTest::newRow("unknown option beside ours")
        << QStringList{u"--check-data"_qs, u"--frobnicate"_qs} << 2 << u"frobnicate"_qs << false;
    QTest::newRow("a misspelt option alone") << QStringList{u"--chek-data"_qs} << 2 << usage << false;
    QTest::newRow("an unknown short option") << QStringList{u"-x"_qs} << 2 << usage << false;
    QTest::newRow("an end of options and nothing else") << QStringList{u"--"_qs} << 2 << usage << false;
    // After "--" the path is a plain argument, and without --check-data the program has no use for
    // one.
    QTest::newRow("a file without --check-data") << QStringList{u"--"_qs, bad} << 2 << usage << false;
    // -qwindowtitle takes the argument after it as its value, so the first --version is a window
    // title and only the second is a request.
    QTest::newRow("Qt's options beside ours")
        << QStringList{u"-platform"_qs,     u"offscreen"_qs, u"--style=fusion"_qs, u"-reverse"_qs,
                       u"-qwindowtitle"_qs, u"--version"_qs, u"--version"_qs}
        << 0 << u"Tessimora Ver.1.20"_qs << true;
    // "fusion" belongs to -style and must not be taken for the file to check.
    QTest::newRow("Qt's option beside the check") << QStringList{u"-style"_qs, u"fusion"_qs, u"--check-data"_qs} << 0
                                                  << beside + u"：問題は見つかりませんでした。"_qs << true;
}

void TestDataCheck::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, prints);
    QFETCH(bool, alone);

    QProcess program;
    program.setProcessEnvironment(terminalEnvironment());
    program.start(QStringLiteral(TESSIMORA_APP_DIR "/tessimora"), arguments);
    // The time has to be enough for the row with a 4 MiB file.
    QVERIFY(program.waitForFinished(60000));
    // Lines end in CR LF on Windows, as its console programs write them.
    const QString output = QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError())
                               .replace(u"\r\n"_qs, u"\n"_qs);
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(output.contains(prints), qPrintable(output));
    if (alone)
        QCOMPARE(output, prints + u'\n');
    QCOMPARE(program.exitCode(), status);
}

// Qt's own options are not the program's to answer: with nothing else, it opens its windows and
// runs on, where an option it did not know would have had the usage text and ended.
void TestDataCheck::qtOptionsAloneOpenTheWindows()
{
    // Declared before the process, so it is destroyed after it and the folder outlasts the program
    // that uses it.
    QTemporaryDir runtime;  // its own lock, apart from any other copy
    QVERIFY(runtime.isValid());
    QProcessEnvironment environment = terminalEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(
        QStringLiteral(TESSIMORA_APP_DIR "/tessimora"),
        {u"-platform"_qs, u"offscreen"_qs, u"-reverse"_qs, u"--style=fusion"_qs, u"-qwindowtitle"_qs, u"t"_qs});
    // A program that never started would also make waitForFinished return false, and so pass the
    // next check.
    QVERIFY(program.waitForStarted());
    // Here the timeout is the success: after three seconds the program still runs. If it has
    // ended, its output becomes the failure message.
    QVERIFY2(!program.waitForFinished(3000), program.readAll().constData());
    program.kill();
    program.waitForFinished();
}

// Checks here measure text in fonts, so this test needs a full QApplication where the tests of the
// data alone do without a GUI.
QTEST_MAIN(TestDataCheck)
#include "tst_datacheck.moc"
