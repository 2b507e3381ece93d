// On a screen of twice the density (run with QT_SCALE_FACTOR=2): the thumbnails and the
// card's picture are decoded at twice their box size in device pixels, not blown up, and
// the card's separator keeps its width in logical pixels.
#include "data/catalogue.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "platform/programend.h"
#include "pupil.h"
#include "shell/pelvaromain.h"
#include "shell/setsumei.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

using namespace data;

class TestHighDpi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void picturesHoldDevicePixels();

private:
    ModalWatch modals_;
    QTemporaryDir work_;
};

void TestHighDpi::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    QVERIFY(work_.isValid());
    QVERIFY(QDir::setCurrent(work_.path()));
    QFile::copy(QStringLiteral(TESSIMORA_SOURCE_DIR "/assets/pelvarodata.csv"), work_.filePath(u"pelvarodata.csv"_qs));
    setDataFilePathForTesting(work_.filePath(u"pelvarodata.csv"_qs));
    pelvaromain::setLockPathForTesting(work_.filePath(u"tessimora.lock"_qs));
    platform::setProgramEndObserverForTesting([] {});
    // Larger than any box at twice the density, so a picture decoded for the logical box
    // would come out at half the size asked.
    QDir(work_.path()).mkpath(u"gazou"_qs);
    for (int k = 1; k <= kRockCount; ++k) {
        QImage picture(1280, 960, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(k * 29, 200, 200));
        QVERIFY(picture.save(work_.filePath(picturePath(k)), "JPEG"));
    }
}

void TestHighDpi::cleanup()
{
    const bool modalsClosed = modals_.finish();
    const bool noneLeft = noWindowLeft();
    QVERIFY(modalsClosed);
    QVERIFY(noneLeft);
}

void TestHighDpi::picturesHoldDevicePixels()
{
    auto* main = new pelvaromain;
    QVERIFY(main->load(nullptr));
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    for (const Rock& rock : kCatalogue) {
        const auto* item = main->tabs()->page(rock.thumbnailTab)->item("Image" + std::to_string(rock.number));
        QCOMPARE(item->picture.size(), item->rect().size() * 2);
        QCOMPARE(item->picture.devicePixelRatio(), 2.0);
    }

    QSize cardPicture, cardBox;
    qreal cardRatio = 0;
    QImage shot;
    modals_.onNextModal([&](QWidget* modal) {
        auto* card = qobject_cast<setsumei*>(modal);
        QVERIFY2(card, "the rock's card");
        const auto* item = card->surface()->item("Image1");
        cardPicture = item->picture.size();
        cardRatio = item->picture.devicePixelRatio();
        cardBox = item->rect().size();
        shot = card->surface()->grab().toImage();
        card->reject();
    });
    main->tabs()->setCurrentIndex(2);
    click(main->tabs()->page(2)->findChild<QPushButton*>(u"Command18"_qs));
    QCOMPARE(cardPicture, cardBox * 2);
    QCOMPARE(cardRatio, 2.0);

    // The separator `Line1`, 2 px dark grey at y = 456 logical pixels: 4 rows of device pixels.
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    int dark = 0;
    for (int y = 2 * 450; y < 2 * 462; ++y)
        dark += shot.pixel(2 * 300, y) == qRgb(0x80, 0x80, 0x80);
    QCOMPARE(dark, 4);
    delete main;
}

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
