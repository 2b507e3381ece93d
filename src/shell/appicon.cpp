#include "shell/appicon.h"

QIcon appIcon()
{
    QIcon icon;
    for (const char* size : {"32", "48", "256"})
        icon.addFile(QStringLiteral(":/icons/tessimora-%1.png").arg(QLatin1StringView(size)));
    return icon;
}

QIcon versionIcon()
{
    return QIcon(QStringLiteral(":/icons/ver-32.png"));
}
