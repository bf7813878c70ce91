/*
 * Checks FittedFrame with a table of window frames and available screen areas, each row giving the
 * frame expected back. The rows show position giving way before size: a frame is moved while it
 * still fits the area, and a side is shortened only when it is longer than the area's. The two
 * directions are independent, so one can change while the other stays.
 */
#include "ScreenFit.h"
#include "TestMain.h"

class TScreenFitTests : public QObject {
    Q_OBJECT

private slots:
    void MovesAndShrinksJustEnoughToFit_data()
    {
        QTest::addColumn<QRect>("Frame");
        QTest::addColumn<QRect>("Available");
        QTest::addColumn<QRect>("Fitted");
        // Its right edge is at 47 + 725 = 772 and its bottom at 16 + 540 = 556, the limits the
        // following rows play against.
        const QRect Designed(47, 16, 725, 540);
        QTest::newRow("fits: stays") << Designed << QRect(0, 0, 1280, 1024) << Designed;
        QTest::newRow("fits to the pixel: stays") << Designed << QRect(0, 0, 772, 556) << Designed;
        QTest::newRow("a pixel too narrow: one to the left") << Designed << QRect(0, 0, 771, 556)
                                                             << QRect(46, 16, 725, 540);
        QTest::newRow("a panel over the top: moved below it") << Designed << QRect(0, 40, 1280, 984)
                                                              << QRect(47, 40, 725, 540);
        QTest::newRow("a panel on the left: moved right of it") << Designed << QRect(64, 0, 1216, 1024)
                                                                << QRect(64, 16, 725, 540);
        // The bottom, 556, is 6 below the area's 550, so the top goes from 16 to 10.
        QTest::newRow("too low: moved up, not shrunk") << Designed << QRect(0, 0, 1024, 550)
                                                       << QRect(47, 10, 725, 540);
        QTest::newRow("too small: in the corner, shrunk") << Designed << QRect(0, 0, 640, 480)
                                                          << QRect(0, 0, 640, 480);
        // Only the height, 540 against 500, is too large; 772 still fits within 800, so the left
        // edge stays at 47.
        QTest::newRow("too small beside a panel") << Designed << QRect(0, 32, 800, 500) << QRect(47, 32, 725, 500);
        QTest::newRow("a second screen to the right") << QRect(1300, 16, 725, 540) << QRect(1280, 0, 600, 800)
                                                      << QRect(1280, 16, 600, 540);
        QTest::newRow("left of the area: moved onto it") << QRect(-100, -50, 725, 540) << QRect(0, 0, 1280, 1024)
                                                         << QRect(0, 0, 725, 540);
        // A default QRect is null, and must not be taken as an area of no size to shrink into.
        QTest::newRow("no area known: stays") << Designed << QRect() << Designed;
    }
    void MovesAndShrinksJustEnoughToFit()
    {
        QFETCH(QRect, Frame);
        QFETCH(QRect, Available);
        QFETCH(QRect, Fitted);
        QCOMPARE(FittedFrame(Frame, Available), Fitted);
    }
};

RF_TEST_MAIN(TScreenFitTests)
#include "ScreenFitTests.moc"
