// Tessimora: the splash first; half a second later it opens the main window.
#include "forms/fonts.h"
#include "shell/opening.h"

#include <QApplication>

int main(int argc, char* argv[])
{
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
