// Tessimora: the splash first; half a second later it opens the main window.
// Given one of its options (--check-data, --help, --version), it answers on the terminal instead.
#include "commandline.h"
#include "forms/fonts.h"
#include "shell/opening.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (wantsCommandLine(argc, argv))
        return runCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessimora"));
    // Between the splash closing and the main window showing no window is visible; the
    // main window ends the program when it closes.
    QApplication::setQuitOnLastWindowClosed(false);
    forms::installFontSubstitutes();

    opening splash;
    splash.show();
    return app.exec();
}
