#pragma once
// The main window after its load step, shown and active, as a pupil meets it; one the test made,
// ended by the fixture's cleanup(). A main window that never becomes active fails the test: keys
// would not reach it.
#include "data/catalogue.h"
#include "modal.h"
#include "shell/pelvaromain.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Makes `folder` the current one (pictures resolve against it) with twelve plain pictures in
// gazou/, and keeps the single-instance lock inside it. False when a picture cannot be written.
inline bool prepareMainWindowFolder(const QTemporaryDir& folder)
{
    if (!folder.isValid() || !QDir::setCurrent(folder.path()) || !QDir(folder.path()).mkpath(u"gazou"_qs))
        return false;
    for (int k = 1; k <= data::kRockCount; ++k) {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(k * 29, 200, 200));
        if (!picture.save(data::picturePath(k), "JPEG"))
            return false;
    }
    pelvaromain::setLockPathForTesting(folder.filePath(u"tessimora.lock"_qs));
    return true;
}

inline pelvaromain* shownMain(MadeWindows& made)
{
    auto* main = made.keep(new pelvaromain);
    main->load(nullptr);
    main->show();
    if (!QTest::qWaitForWindowActive(main))
        QTest::qFail("the main window never became active", __FILE__, __LINE__);
    return main;
}
