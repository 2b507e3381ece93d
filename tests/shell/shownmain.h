#pragma once
// The main window after its load step, shown and active, as a pupil meets it; one the test made,
// ended by the fixture's cleanup(). A main window that never becomes active fails the test: keys
// would not reach it.
#include "modal.h"
#include "shell/pelvaromain.h"

#include <QTest>

inline pelvaromain* shownMain(MadeWindows& made)
{
    auto* main = made.keep(new pelvaromain);
    main->load(nullptr);
    main->show();
    if (!QTest::qWaitForWindowActive(main))
        QTest::qFail("the main window never became active", __FILE__, __LINE__);
    return main;
}
