/*
 * Draws a small raster, writes it through SavePicture and reads the file back as a QImage,
 * comparing it with an image copied pixel by pixel from the same raster. The calls report errors
 * as text, so an empty string means success. Each saving test has its own temporary directory,
 * which lets some of them list the folder afterwards and catch leftovers as well as wrong
 * contents. The encoder and the in-memory conversion are checked alongside: EncodePicture must
 * yield the same bytes as the file, and PictureOf must give a picture independent of its raster.
 */
#include "PictureFile.h"
#include "TestMain.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// A raster with a line across and a nearly black red block, on the window's ground.
figures::TRasterCanvas Sample()
{
    // Both sides are odd and not multiples of 8, so row padding or bit packing mistakes in a
    // format would show up in the comparison.
    figures::TRasterCanvas Raster(31, 17, 0xF0F0F0);
    Raster.MoveTo(0, 0);
    Raster.LineTo(31, 17);
    Raster.Brush.Color = 15;
    Raster.Rectangle(20, 2, 28, 9);
    return Raster;
}

QImage Pixels(const figures::TRasterCanvas& Raster)
{
    // A 32-bit format lets setPixel take colour values directly, and the images compared with this
    // one must be in it too, since QImage equality also depends on the format.
    QImage Image(Raster.Width(), Raster.Height(), QImage::Format_RGB32);
    for (int Y = 0; Y < Raster.Height(); ++Y)
        for (int X = 0; X < Raster.Width(); ++X)
            Image.setPixel(X, Y, Raster.Pixel(X, Y));
    return Image;
}

}  // namespace

class TPictureFileTests : public QObject {
    Q_OBJECT

private slots:
    void WritesThePixelsInTheSuffixsFormat_data()
    {
        // Column names and types must match the QFETCH lines of the test itself, which looks them
        // up by name at run time.
        QTest::addColumn<QString>("Suffix");
        QTest::addColumn<bool>("BlackAndWhite");
        QTest::newRow("PNG") << "png" << false;
        QTest::newRow("BMP") << "bmp" << false;
        QTest::newRow("PPM") << "ppm" << false;
        QTest::newRow("PBM, black and white") << "pbm" << true;
        QTest::newRow("upper-case suffix") << "PNG" << false;
    }

    void WritesThePixelsInTheSuffixsFormat()
    {
        QFETCH(QString, Suffix);
        QFETCH(bool, BlackAndWhite);
        QTemporaryDir Dir;
        const QString File = Dir.filePath("picture." + Suffix);
        const figures::TRasterCanvas Raster = Sample();
        QCOMPARE(SavePicture(Raster, File), QString());
        // For PBM the expectation is reduced to two colours: the ground 0xF0F0F0 has grey 240 and
        // turns white, while the block's red of 15 has grey 5 and turns black.
        QImage Expected = Pixels(Raster);
        // Dark pixels black, light ones white.
        if (BlackAndWhite)
            for (int Y = 0; Y < Expected.height(); ++Y)
                for (int X = 0; X < Expected.width(); ++X)
                    Expected.setPixel(X, Y, qGray(Expected.pixel(X, Y)) < 128 ? 0xFF000000u : 0xFFFFFFFFu);
        QCOMPARE(QImage(File).convertToFormat(QImage::Format_RGB32), Expected);
        // Hidden files are listed too, so a temporary file left beside the picture fails the test.
        QCOMPARE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"picture." + Suffix});
    }

    // The same bytes whether a screen is there to ask or not: the resolution is fixed at 96
    // dots an inch.
    void WritesAFixedResolution_data()
    {
        QTest::addColumn<QString>("Suffix");
        QTest::newRow("PNG") << "png";
        QTest::newRow("BMP") << "bmp";
    }
    void WritesAFixedResolution()
    {
        QFETCH(QString, Suffix);
        QTemporaryDir Dir;
        const QString File = Dir.filePath("picture." + Suffix);
        QCOMPARE(SavePicture(Sample(), File), QString());
        const QImage Read(File);
        // 96 dots an inch is 96 / 0.0254 = 3779.5 dots a metre, rounded to 3780.
        QCOMPARE(Read.dotsPerMeterX(), 3780);
        QCOMPARE(Read.dotsPerMeterY(), 3780);
    }

    // A format given is written whatever the name says, and the bytes are the encoder's.
    void WritesTheFormatGiven()
    {
        QTemporaryDir Dir;
        const QString File = Dir.filePath("picture.data");
        QCOMPARE(SavePicture(Sample(), File, "bmp"), QString());
        QByteArray Encoded;
        QCOMPARE(EncodePicture(Sample(), "bmp", Encoded), QString());
        QFile Written(File);
        QVERIFY(Written.open(QIODevice::ReadOnly));
        QCOMPARE(Written.readAll(), Encoded);
        // BMP data begins with these two letters, which proves that the given format won over the
        // suffix "data".
        QVERIFY(Encoded.startsWith("BM"));
    }

    void AFailureIsOneLineNamingTheFile_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<int>("Width");
        QTest::addColumn<QString>("Reason");
        QTest::newRow("missing folder") << "missing/picture.png" << 31 << "No such file or directory";
        QTest::newRow("unknown suffix") << "picture.xyz" << 31 << "no image format";
        QTest::newRow("empty area") << "picture.png" << 0 << "empty";
        // The zero width forces a failure, because a line break can be legal in a file name and
        // the save might otherwise succeed.
        QTest::newRow("a line break in the name") << "two\nlines.png" << 0 << "empty";
    }

    void AFailureIsOneLineNamingTheFile()
    {
        QFETCH(QString, Name);
        QFETCH(int, Width);
        QFETCH(QString, Reason);
        QTemporaryDir Dir;
        const QString File = Dir.filePath(Name);
        const QString Error = SavePicture(figures::TRasterCanvas(Width, 17), File);
        // The closing quote is left out of the check, since the name after the folder may appear
        // altered, as with the line break.
        QVERIFY2(Error.startsWith("cannot write \"" + Dir.path()), qPrintable(Error));
        QVERIFY2(Error.contains(Reason), qPrintable(Error));
        QVERIFY2(!Error.contains('\n'), qPrintable(Error));
        // Without NoDotAndDotDot the folder's own "." and ".." entries would count and it would
        // never be empty.
        QVERIFY(QDir(Dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void APictureOfTheRasterOutlivesIt()
    {
        QImage Picture;
        {
            figures::TRasterCanvas Raster = Sample();
            Picture = PictureOf(Raster);
            QCOMPARE(Picture, Pixels(Raster));
            // Emptying the raster and then leaving the scope takes away the source pixels, so the
            // later comparison holds only if Picture has its own copy.
            Raster.Reset(0, 0, figures::clWhite);
        }
        QCOMPARE(Picture, Pixels(Sample()));
        QVERIFY(PictureOf(figures::TRasterCanvas(0, 0)).isNull());
    }
};

RF_TEST_MAIN(TPictureFileTests)
#include "PictureFileTests.moc"
