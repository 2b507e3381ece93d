#include "commandline.h"

#include "data/catalogue.h"
#include "datacheck/datacheck.h"
#include "forms/fonts.h"
#include "platform/statedirectory.h"
#include "record/summary.h"
#include "version/version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstring>

namespace {

constexpr const char* kOwnOptions[] = {"--check-data", "--record", "--csv", "--help", "--help-all", "--version", "-h", "-v", "-?"};

// The record's summary on standard output; the record is never written here.
int printRecordSummary(QTextStream& out, QTextStream& err)
{
    const record::RecordFile file(platform::stateDirectory());
    const record::RecordContents contents = file.read();
    if (contents.state == record::RecordContents::State::Unreadable) {
        err << u"学習の記録 %1 を読み込めません（ふつうのファイルでないか、読む権限がないか、新しい版の記録です）。"_qs.arg(
                   QDir::toNativeSeparators(file.path()))
            << '\n';
        return 2;
    }
    out << QString::fromUtf8(record::csvText(record::summarise(contents)));
    return 0;
}

}  // namespace

bool wantsRecordWindow(int argc, char* argv[])
{
    return argc == 2 && std::strcmp(argv[1], "--record") == 0;
}

bool wantsCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : kOwnOptions) {
            const std::size_t length = std::strlen(option);
            if (std::strncmp(argv[i], option, length) == 0 && (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}

int runCommandLine(int argc, char* argv[])
{
    // The check measures texts in the windows' fonts but opens no window, so it needs no
    // display: a teacher may run it in a terminal on any machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tessimora"));
    QGuiApplication::setApplicationVersion(QString::fromUtf8(version::kCaption));

    QCommandLineParser parser;
    parser.setApplicationDescription(u"火成岩と堆積岩の学習プログラム。オプションなしで起動すると画面が開きます。"_qs);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption checkOption(
        u"check-data"_qs,
        u"データファイルを調べ、問題を行番号つきで表示します（FILE を省くとプログラムと同じフォルダーの "
        "pelvarodata.csv）。終了コード：0 問題なし、1 問題あり、2 読めない。"_qs);
    parser.addOption(checkOption);
    const QCommandLineOption recordOption(u"record"_qs, u"学習の記録の画面を開きます（--csv と合わせると、まとめを CSV で表示）。"_qs);
    const QCommandLineOption csvOption(
        u"csv"_qs, u"--record と合わせて：学習の記録のまとめを CSV で表示します。終了コード：0、読めないとき 2。"_qs);
    parser.addOption(recordOption);
    parser.addOption(csvOption);
    parser.addPositionalArgument(u"FILE"_qs, u"--check-data で調べるファイル"_qs, u"[FILE]"_qs);

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!parser.parse(QGuiApplication::arguments())) {
        err << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(helpOption) || parser.isSet(u"help-all"_qs))
        parser.showHelp(0);
    if (parser.isSet(versionOption)) {
        out << u"Tessimora "_qs << QString::fromUtf8(version::kCaption) << '\n';
        return 0;
    }
    const QStringList files = parser.positionalArguments();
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
        out << u"%1件の問題が見つかりました（はじめの%2件を表示しました）。"_qs.arg(report.total).arg(report.findings.size())
            << '\n';
    return report.exitStatus();
}
