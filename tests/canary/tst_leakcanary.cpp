// The leak check's own proof that it bites: one allocation of ours, made inside a Qt Test
// function as every test's allocations are, and never freed. The sanitizer run must report it
// and so fail this test, which CTest expects (WILL_FAIL); a suppression broad enough to hide it
// would hide a leak in any test.
#include <QTest>

namespace {
char* volatile kept = nullptr;
}

class TestLeakCanary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leaksOnePieceOfOurs()
    {
        kept = new char[333];
        kept[0] = 'x';
        kept = nullptr;  // the only pointer to it is gone: a leak
    }
};

QTEST_GUILESS_MAIN(TestLeakCanary)
#include "tst_leakcanary.moc"
