#include "commandline.h"

#include "classview/classpages.h"
#include "classview/classsummary.h"
#include "data/catalogue.h"
#include "datacheck/datacheck.h"
#include "forms/fonts.h"
#include "handouts/handouts.h"
#include "platform/statedirectory.h"
#include "record/handin.h"
#include "record/summary.h"
#include "version/version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <span>

namespace {

// Qt's own options, which QGuiApplication, QApplication and the X11 platform take for themselves,
// also when written with two dashes. Those with a value take the next argument, unless given as
// name=value.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon",   "name",
    "visual",
};
constexpr const char* kQtSwitches[] = {"reverse", "widgetcount", "testability",  "nograb",
                                       "dograb",  "sync",        "qmljsdebugger"};

bool listed(std::span<const char* const> names, QStringView key)
{
    return std::any_of(names.begin(), names.end(), [key](const char* name) { return key == QLatin1StringView(name); });
}

// The arguments with Qt's own options, and their values, taken out.
QStringList withoutQtOptions(const QStringList& arguments)
{
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QStringView name = QStringView(argument).mid(argument.startsWith(u"--"_qs) ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        const QStringView key = equals < 0 ? name : name.left(equals);
        const bool takesValue = listed(kQtOptionsWithValue, key);
        if (i == 0 || !argument.startsWith(u'-') || !(takesValue || listed(kQtSwitches, key)))
            left << argument;
        else if (takesValue && equals < 0)
            ++i;  // the value
    }
    return left;
}

// Qt looks for a sandbox's marker in the runtime folder as it starts, and without XDG_RUNTIME_DIR
// (a cron job, a plain terminal login) it says on stderr which folder it took instead; a teacher
// reading the check's output would take that for a finding. The check needs no runtime folder.
// On Windows the offscreen platform looks for a font folder of Qt's own, which a program folder
// does not have; the check measures in the Gothic shipped in fonts/, which it loads itself.
QtMessageHandler passOn = nullptr;
void withoutStartupNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg &&
        (message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"_qs) ||
         message.startsWith(u"QFontDatabase: Cannot find font directory"_qs) ||
         message.startsWith(u"Note that Qt no longer ships fonts"_qs)))
        return;
    passOn(type, context, message);
}

// The record's summary on standard output; the record is never written here.
int printRecordSummary(QTextStream& out, QTextStream& err)
{
    const record::RecordFile file(platform::stateDirectory());
    const record::RecordContents contents = file.read();
    if (contents.state == record::RecordContents::State::Unreadable) {
        err << u"学習の記録 %1 を読み込めません（ふつうのファイルでないか、読む権限がないか、新しい版の記録です）。"_qs
                   .arg(QDir::toNativeSeparators(file.path()))
            << '\n';
        return 2;
    }
    out << QString::fromUtf8(record::csvText(record::summarise(contents)));
    return 0;
}

// The handouts written to `path`, from the data file beside the executable; with the class's
// pages when `classFolder` is given.
int writeHandouts(const QString& path, const QString& classFolder, QTextStream& out, QTextStream& err)
{
    handouts::MorePages classPages;
    std::optional<classview::ClassSummary> summary;
    if (!classFolder.isEmpty()) {
        const classview::FolderListing listing = classview::listFolder(classFolder);
        if (!listing.readable) {
            err << u"フォルダー %1 を読めません（ないか、フォルダーではありません）。"_qs.arg(
                       QDir::toNativeSeparators(classFolder))
                << '\n';
            return 2;
        }
        summary = classview::readClass(listing);
        classPages = [&summary](handouts::PdfDocument& document) { classview::drawClassPages(document, *summary); };
    }
    forms::installFontSubstitutes();
    const QString dataFile = data::dataFilePath();
    const handouts::Outcome outcome = handouts::writeHandoutsFile(path, dataFile, classPages);
    const QString shownData = QDir::toNativeSeparators(dataFile);
    switch (outcome.kind) {
    case handouts::Outcome::Written:
        out << u"%1 に書き出しました。"_qs.arg(QDir::toNativeSeparators(path)) << '\n';
        return 0;
    case handouts::Outcome::DataFileUnreadable:
        err << u"%1 を読み込めません（ファイルがないか、ふつうのファイルではありません）。"_qs.arg(shownData) << '\n';
        break;
    case handouts::Outcome::DataFileIncomplete:
        err << u"%1 に見出しの行と１２の岩石の行がそろっていません。tessimora --check-data で確かめてください。"_qs.arg(
                   shownData)
            << '\n';
        break;
    case handouts::Outcome::NotWritten:
        err << u"%1 に書き出せません（%2）。"_qs.arg(QDir::toNativeSeparators(path), outcome.detail) << '\n';
        break;
    }
    return 2;
}

// The record as a file to hand in; the record is only read.
int saveRecordFile(const QString& path, const QString& label, QTextStream& err)
{
    const record::RecordFile file(platform::stateDirectory());
    const record::HandInHeader header{record::cleanLabel(label), QDate::currentDate(),
                                      QString::fromUtf8(version::kCaption)};
    switch (record::saveHandIn(file, path, header)) {
    case record::SaveResult::Saved: return 0;
    case record::SaveResult::RecordUnreadable:
        err << u"学習の記録 %1 を読み込めません（ふつうのファイルでないか、読む権限がないか、新しい版の記録です）。"_qs
                   .arg(QDir::toNativeSeparators(file.path()))
            << '\n';
        return 2;
    case record::SaveResult::NotWritten:
        err << u"%1 に書きこめません。"_qs.arg(QDir::toNativeSeparators(path)) << '\n';
        return 2;
    }
    return 2;
}

// The class view's tables; the files are only read.
int printClass(const QString& folder, QTextStream& out, QTextStream& err)
{
    const classview::FolderListing listing = classview::listFolder(folder);
    if (!listing.readable) {
        err << u"フォルダー %1 を読めません（ないか、フォルダーではありません）。"_qs.arg(
                   QDir::toNativeSeparators(folder))
            << '\n';
        return 2;
    }
    const classview::ClassSummary summary = *classview::readClass(listing);
    out << QString::fromUtf8(classview::csvText(summary));
    return summary.notes.isEmpty() ? 0 : 1;
}

// The pictures beside the data file a program started from its folder shows, rock by rock:
// the files the image quiz draws among, and those it cannot use. True when there is nothing to
// mend (or no folder to look in: a copy of the data file checked on its own).
bool printPictures(QTextStream& out, const QString& folder)
{
    const datacheck::PictureReport report = datacheck::checkPictures(folder);
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (!report.folderFound) {
        out << u"%1 がないので、画像は調べませんでした。"_qs.arg(shownFolder) << '\n';
        return true;
    }
    out << u"%1 の画像（画像クイズは、読み込める画像から1枚を選んで出します）："_qs.arg(shownFolder) << '\n';
    for (const datacheck::RockPictures& r : report.rocks) {
        QString line = u"%1：%2（%3枚）"_qs.arg(data::rockName(r.rock), r.shown.join(u'、')).arg(r.shown.size());
        if (!r.unreadable.isEmpty())
            line += u"　読み込めない画像：%1"_qs.arg(r.unreadable.join(u'、'));
        if (!r.refused.isEmpty())
            line += u"　使われない名前（2枚目からは「%1-番号.jpg」、番号は2～99）：%2"_qs.arg(
                QString::fromUtf8(data::rock(r.rock).pictureFile).chopped(4), r.refused.join(u'、'));
        out << line << '\n';
    }
    if (report.problems() == 0)
        out << u"画像：問題は見つかりませんでした。"_qs << '\n';
    else
        out << u"画像：%1件の問題が見つかりました。"_qs.arg(report.problems()) << '\n';
    return report.problems() == 0;
}

}  // namespace

namespace {

// The arguments with Qt's own options taken out.
QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return withoutQtOptions(arguments);
}

}  // namespace

bool wantsRecordWindow(int argc, char* argv[])
{
    const QStringList left = argumentsOf(argc, argv);
    return left.size() == 2 && left[1] == u"--record"_qs;
}

std::optional<QString> wantsClassWindow(int argc, char* argv[])
{
    const QStringList left = argumentsOf(argc, argv);
    if (left.size() < 2 || left.size() > 3 || left[1] != u"--class"_qs)
        return std::nullopt;
    if (left.size() == 2)
        return QString();
    if (left[2].startsWith(u'-'))
        return std::nullopt;
    return left[2];
}

bool wantsCommandLine(int argc, char* argv[])
{
    const QStringList left = argumentsOf(argc, argv);
    return std::any_of(std::next(left.begin()), left.end(), [](const QString& a) { return a.startsWith(u'-'); });
}

int runCommandLine(int argc, char* argv[])
{
    // The check measures texts in the windows' fonts but opens no window, so it needs no
    // display: a teacher may run it in a terminal on any machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    passOn = qInstallMessageHandler(withoutStartupNotices);
    // The handouts render the charts' widgets; everything else needs no more than Qt Gui.
    const QStringList given = argumentsOf(argc, argv);
    const bool rendersWidgets = std::any_of(given.begin(), given.end(), [](const QString& a) {
        return a == u"--handouts"_qs || a.startsWith(u"--handouts="_qs);
    });
    const std::unique_ptr<QGuiApplication> app =
        rendersWidgets ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QGuiApplication>(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tessimora"));
    QGuiApplication::setApplicationVersion(QString::fromUtf8(version::kCaption));

    QCommandLineParser parser;
    parser.setApplicationDescription(u"火成岩と堆積岩の学習プログラム。オプションなしで起動すると画面が開きます。"_qs);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption checkOption(
        u"check-data"_qs,
        u"データファイルを調べ、問題を行番号つきで表示します（FILE を省くとプログラムと同じフォルダーの "
        "pelvarodata.csv）。横の gazou フォルダーの画像も岩石ごとに調べます。終了コード：0 問題なし、1 問題あり、2 "
        "読めない。"_qs);
    parser.addOption(checkOption);
    const QCommandLineOption recordOption(
        u"record"_qs, u"学習の記録の画面を開きます（--csv と合わせると、まとめを CSV で表示）。"_qs);
    const QCommandLineOption csvOption(
        u"csv"_qs, u"--record と合わせて：学習の記録のまとめを CSV で表示します。終了コード：0、読めないとき 2。"_qs);
    const QCommandLineOption saveOption(
        u"save"_qs,
        u"--record と合わせて：学習の記録を、先生に出すファイルとして FILE に保存します（記録そのものは変わりません）。"
        "終了コード：0、保存できないとき 2。"_qs,
        u"FILE"_qs);
    const QCommandLineOption labelOption(
        u"label"_qs, u"--save と合わせて：ファイルにつける出席番号と名前（省くと、記録の画面で最後に入れたもの）。"_qs,
        u"TEXT"_qs);
    const QCommandLineOption classOption(
        u"class"_qs,
        u"提出された記録のフォルダー FOLDER からクラスの記録を開きます（--csv と合わせると CSV で表示。終了コード：0 "
        "すべてのファイルを使った、1 使えないファイルなどがある、2 フォルダーを読めない）。"_qs);
    parser.addOption(recordOption);
    parser.addOption(csvOption);
    const QCommandLineOption handoutsOption(
        u"handouts"_qs,
        u"授業で使うプリント（５つの表、データファイルからのワークシートとその答え。--class FOLDER と合わせると"
        "クラスの記録も）を A4 の PDF に書き出します。終了コード：0、書き出せないとき 2。"_qs,
        u"FILE.pdf"_qs);
    parser.addOption(handoutsOption);
    parser.addOption(saveOption);
    parser.addOption(labelOption);
    parser.addOption(classOption);
    parser.addPositionalArgument(u"FILE"_qs, u"--check-data で調べるファイル、--class で読むフォルダー"_qs,
                                 u"[FILE|FOLDER]"_qs);

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!parser.parse(withoutQtOptions(QGuiApplication::arguments()))) {
        err << parser.errorText() << '\n' << parser.helpText();
        return 2;
    }
    // Printed here rather than by showHelp(), which on Windows may answer in a message box instead.
    if (parser.isSet(helpOption) || parser.isSet(u"help-all"_qs)) {
        out << parser.helpText();
        return 0;
    }
    if (parser.isSet(versionOption)) {
        out << u"Tessimora "_qs << QString::fromUtf8(version::kCaption) << '\n';
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(handoutsOption)) {
        // With --class FOLDER, the class's pages come last.
        const bool withClass = parser.isSet(classOption);
        if (parser.isSet(checkOption) || parser.isSet(recordOption) || parser.isSet(csvOption) ||
            parser.isSet(saveOption) || parser.isSet(labelOption) || files.size() != (withClass ? 1 : 0)) {
            err << parser.helpText();
            return 2;
        }
        return writeHandouts(parser.value(handoutsOption), withClass ? files.first() : QString(), out, err);
    }
    if (parser.isSet(classOption)) {
        if (!parser.isSet(csvOption) || files.size() != 1 || parser.isSet(recordOption) || parser.isSet(checkOption) ||
            parser.isSet(saveOption) || parser.isSet(labelOption)) {
            err << parser.helpText();
            return 2;
        }
        return printClass(files.first(), out, err);
    }
    if (parser.isSet(saveOption) || parser.isSet(labelOption)) {
        if (!parser.isSet(recordOption) || !parser.isSet(saveOption) || parser.isSet(csvOption) ||
            parser.isSet(checkOption) || !files.isEmpty()) {
            err << parser.helpText();
            return 2;
        }
        const QString label =
            parser.isSet(labelOption) ? parser.value(labelOption) : record::rememberedLabel(platform::stateDirectory());
        return saveRecordFile(parser.value(saveOption), label, err);
    }
    if (parser.isSet(recordOption) || parser.isSet(csvOption)) {
        if (!parser.isSet(recordOption) || !parser.isSet(csvOption) || parser.isSet(checkOption) || !files.isEmpty()) {
            err << parser.helpText();
            return 2;
        }
        return printRecordSummary(out, err);
    }
    if (!parser.isSet(checkOption) || files.size() > 1) {
        err << parser.helpText();
        return 2;
    }

    const QString path = files.isEmpty() ? data::dataFilePath() : files.first();
    forms::installFontSubstitutes();
    const datacheck::CheckReport report = datacheck::checkDataFile(path);
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!report.readable) {
        err << u"%1 を読み込めません（ファイルがないか、ふつうのファイルではありません）。"_qs.arg(shownPath) << '\n';
        return report.exitStatus();
    }
    for (const datacheck::Finding& finding : report.findings)
        out << u"%1:%2行目：%3"_qs.arg(shownPath).arg(finding.line).arg(finding.text) << '\n';
    if (report.total == 0)
        out << u"%1：問題は見つかりませんでした。"_qs.arg(shownPath) << '\n';
    else if (report.total == report.findings.size())
        out << u"%1件の問題が見つかりました。"_qs.arg(report.total) << '\n';
    else  // a flood of findings: the first ones are enough to mend the file by
        out << u"%1件の問題が見つかりました（はじめの%2件を表示しました）。"_qs.arg(report.total)
                   .arg(report.findings.size())
            << '\n';
    const bool picturesClean = printPictures(out, QFileInfo(path).dir().filePath(u"gazou"_qs));
    return report.exitStatus() == 0 && !picturesClean ? 1 : report.exitStatus();
}
