// Every window drawn to a design has the design's client area as the window system itself reports
// it. On Windows that is the native client rectangle, since the system, not Qt, decides the frame
// (a frame larger than Qt reckoned would take its height from the contents); elsewhere it is the
// window's own geometry.
#include "pupil.h"
#include "shell/setsumei.h"
#include "shell/ver.h"
#include "study/mondai1.h"
#include "study/mondai2.h"
#include "study/mondai3.h"
#include "studydata.h"

#include <QGuiApplication>

#include <memory>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// The client area in the design's pixels, as the window system has it.
QSize clientSize(QWidget* window)
{
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() == u"windows") {
        RECT client{};
        if (!GetClientRect(reinterpret_cast<HWND>(window->winId()), &client))
            return {};
        const qreal ratio = window->devicePixelRatioF();
        return QSize(qRound((client.right - client.left) / ratio), qRound((client.bottom - client.top) / ratio));
    }
#endif
    return window->geometry().size();
}

std::unique_ptr<QWidget> windowNamed(const QString& name)
{
    if (name == u"mondai1")
        return std::make_unique<mondai1>();
    if (name == u"mondai2")
        return std::make_unique<mondai2>();
    if (name == u"mondai3")
        return std::make_unique<mondai3>();
    if (name == u"setsumei")
        return std::make_unique<setsumei>();
    return std::make_unique<ver>();
}

}  // namespace

class TestClientSize : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { file_.write(); }
    void cleanup() { QVERIFY(noWindowLeft()); }
    void clientAreaIsTheDesign_data();
    void clientAreaIsTheDesign();

private:
    StudyDataFile file_;
};

void TestClientSize::clientAreaIsTheDesign_data()
{
    QTest::addColumn<QString>("window");
    for (const char* name : {"mondai1", "mondai2", "mondai3", "setsumei", "ver"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestClientSize::clientAreaIsTheDesign()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> w = windowNamed(window);
    const QSize design = w->minimumSize();
    QCOMPARE(w->maximumSize(), design);  // drawn to a design: one size only
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTRY_COMPARE(clientSize(w.get()), design);
    QCOMPARE(w->size(), design);
    w->close();
}

QTEST_MAIN(TestClientSize)
#include "tst_clientsize.moc"
