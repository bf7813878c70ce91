/*
 * Builds requests for Sierpinski, tree and dragon figures, encodes or saves them, and holds the
 * result against what the figures code gives for the same request. SvgPaths and PdfPaths turn
 * encoded bytes back into paths, which are compared with those of MakeVectorFigure. For the SVG a
 * second route renders the bytes to an image and compares its pixels with the canvas from Raster.
 * The tests that save files also look at what is left in a temporary folder. The test class has no
 * fields, so no test depends on another.
 */
#include "PdfPaths.h"
#include "PictureFile.h"
#include "TestMain.h"
#include "VectorFile.h"

#include "figures/Dragon.h"
#include "figures/Raster.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"
#include "figures/Vector.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <vector>

// The SVG and PDF files against the core's figure: their paths read back, the SVG rendered
// back against the raster, and their failures against the raster formats'.

namespace {

using figures::TPage;
using figures::TVectorPoint;
using figures::TVectorRequest;

// Raster later starts from a copy of the same TreeStart, so the file and the raster of one request
// draw on the same random numbers.
TVectorRequest Request(TPage Page, figures::TTreeFields Fields, int Width, int Height, int Press = 1)
{
    TVectorRequest R;
    R.Page = Page;
    R.Fields = Fields;
    R.Width = Width;
    R.Height = Height;
    // Press counts from 1. Each earlier press has used up NumbersOfTree numbers, so the third
    // press skips two trees' worth. A Press of 0 would turn into a huge unsigned count.
    R.TreeStart.Random.Skip(figures::NumbersOfTree(Fields) * static_cast<std::uint64_t>(Press - 1));
    return R;
}

// The other fields keep their defaults. Raster passes only the Age on for Sierpinski and the
// dragon, so the defaults matter for the tree alone.
figures::TTreeFields AgeOnly(int Age)
{
    figures::TTreeFields Fields;
    Fields.Age = Age;
    return Fields;
}

// The figure's paths as the SVG holds them: the path elements of its group of lines, "M" to
// start a path, "L" to go on. An element that starts where the last one ended goes on with it.
TPaths SvgPaths(const QByteArray& Svg)
{
    TPaths Paths;
    QXmlStreamReader Reader(Svg);
    bool InLines = false;
    while (!Reader.atEnd()) {
        Reader.readNext();
        // A single flag and not a depth, so this counts on groups that are not nested: the end of
        // an inner one would clear it.
        if (Reader.isStartElement() && Reader.name() == u"g")
            InLines = true;
        if (Reader.isEndElement() && Reader.name() == u"g")
            InLines = false;
        if (!InLines || !Reader.isStartElement() || Reader.name() != u"path")
            continue;
        const QString Data = Reader.attributes().value(QStringLiteral("d")).toString();
        // Expects absolute commands with one blank between the coordinates. Anything else in the
        // data is passed over silently and can only show up when the paths are compared.
        static const QRegularExpression Command(QStringLiteral("([ML])([-0-9.e+]+) ([-0-9.e+]+)"));
        bool First = true;
        for (const QRegularExpressionMatch& Match : Command.globalMatch(Data)) {
            const TVectorPoint P{Match.captured(2).toDouble(), Match.captured(3).toDouble()};
            if (Match.captured(1) == u"M") {
                // A first M that repeats the last path's end point adds nothing, as that point is
                // already stored: after a path ending at (3, 4), the element "M3 4L5 6" only adds
                // (5, 6). Every other M opens a path, which gets its point at once, so back()
                // never meets an empty path.
                if (!(First && !Paths.empty() && Paths.back().back() == P))
                    Paths.emplace_back();
                else
                    continue;
            }
            First = false;
            Paths.back().push_back(P);
        }
    }
    // An error also ends the loop above. The paths read until then are returned, and the message
    // explains why a comparison fails.
    if (Reader.hasError())
        qWarning() << "SVG does not read:" << Reader.errorString();
    return Paths;
}

// The encoder reports failure as a non-empty reason. It is logged here because the caller sees
// only the bytes.
QByteArray Encoded(const TVectorRequest& Request, const QByteArray& Format)
{
    QByteArray Bytes;
    const QString Reason = EncodeVectorPicture(Request, Format, Bytes);
    if (!Reason.isEmpty())
        qWarning() << Reason;
    return Bytes;
}

// The raster the page's command draws for the request.
figures::TRasterCanvas Raster(const TVectorRequest& R)
{
    // The ground is a light grey of 240, far above the threshold of 128 used in the comparison, so
    // only drawn pixels count as lit.
    figures::TRasterCanvas Canvas(R.Width, R.Height, 0xF0F0F0);
    switch (R.Page) {
    case TPage::Sierpinski: {
        figures::TSierpinskiState State;
        figures::RunSierpinski(Canvas, R.Width, R.Height, R.Fields.Age, State);
        break;
    }
    case TPage::Tree: {
        // A copy, so that the request keeps its starting numbers and can be drawn again with the
        // same result.
        figures::TTreeState State = R.TreeStart;
        figures::RunTree(Canvas, R.Width, R.Height, R.Fields, State);
        break;
    }
    case TPage::Dragon:
        figures::RunDragon(Canvas, R.Width, R.Height, R.Fields.Age);
        break;
    }
    return Canvas;
}

// Whether some pixel within one of (X, Y) is darker than Gray in Image.
bool DarkNear(const QImage& Image, int X, int Y, int Gray)
{
    for (int DY = -1; DY <= 1; ++DY)
        for (int DX = -1; DX <= 1; ++DX) {
            const int PX = X + DX, PY = Y + DY;
            // Neighbours outside the image are skipped, so a corner pixel is judged by four pixels
            // instead of nine.
            if (PX >= 0 && PY >= 0 && PX < Image.width() && PY < Image.height() && qGray(Image.pixel(PX, PY)) < Gray)
                return true;
        }
    return false;
}

// Shared by the SVG and PDF path tests, so a row added here runs for both formats. In the braced
// tree fields the first number is the Age and the fourth the RND of the row names.
void AddFigures()
{
    QTest::addColumn<TVectorRequest>("Figure");
    QTest::newRow("Sierpinski Age 1") << Request(TPage::Sierpinski, AgeOnly(1), 642, 480);
    QTest::newRow("Sierpinski Age 5") << Request(TPage::Sierpinski, AgeOnly(5), 642, 480);
    QTest::newRow("Sierpinski Age 7 on 300 x 200") << Request(TPage::Sierpinski, AgeOnly(7), 300, 200);
    QTest::newRow("tree start-up fields") << Request(TPage::Tree, AgeOnly(1), 642, 473);
    QTest::newRow("tree Age 7 RND 10, third press") << Request(TPage::Tree, {7, 25, 25, 10, 120}, 642, 473, 3);
    QTest::newRow("tree Age 8 at right angles") << Request(TPage::Tree, {8, 90, 90, 0, 110}, 642, 473);
    QTest::newRow("tree Age 6 on 200 x 150") << Request(TPage::Tree, {6, 30, 20, 5, 140}, 200, 150);
    QTest::newRow("dragon Age 2") << Request(TPage::Dragon, AgeOnly(2), 642, 480);
    QTest::newRow("dragon Age 9") << Request(TPage::Dragon, AgeOnly(9), 642, 480);
    QTest::newRow("dragon Age 12 on 250 x 180") << Request(TPage::Dragon, AgeOnly(12), 250, 180);
    QTest::newRow("dragon Age 0 (cleared)") << Request(TPage::Dragon, AgeOnly(0), 100, 60);
}

}  // namespace

// Makes the request known to Qt's type system, through which table columns pass their values. The
// macro specialises a Qt template, so it must stand outside any namespace of this code.
Q_DECLARE_METATYPE(figures::TVectorRequest)

class TVectorFileTests : public QObject {
    Q_OBJECT

private slots:
    // QTest finds a table by the test's name, so each test needs a _data slot of its own even
    // where the rows are shared.
    void TheSvgHoldsTheFiguresPathsExactly_data() { AddFigures(); }
    void TheSvgHoldsTheFiguresPathsExactly()
    {
        QFETCH(TVectorRequest, Figure);
        const figures::TVectorOutcome Outcome = figures::MakeVectorFigure(Figure);
        QCOMPARE(Outcome.Kind, figures::TVectorOutcome::TKind::Made);
        const QByteArray Svg = Encoded(Figure, "svg");
        // Compares the coordinates as exact doubles: the decimals in the file must read back to
        // the very numbers of the figure.
        QVERIFY(SvgPaths(Svg) == PathsOf(Outcome.Figure));
        // Starting at -0.5 puts whole coordinates on pixel centres: x = 0 lies in the middle of
        // the pixel from -0.5 to 0.5.
        QVERIFY(Svg.contains(QByteArray("viewBox=\"-0.5 -0.5 ") + QByteArray::number(Figure.Width) + ' ' +
                             QByteArray::number(Figure.Height) + '"'));
        // The file is the paths' characters and a few lines around them.
        QVERIFY(static_cast<std::uint64_t>(Svg.size()) < Outcome.Figure.Bytes + Outcome.Figure.Bytes / 100 + 2048);
    }

    // Qt's PDF writer keeps six decimals of a coordinate.
    void ThePdfHoldsTheFiguresPathsToAMillionth_data() { AddFigures(); }
    void ThePdfHoldsTheFiguresPathsToAMillionth()
    {
        QFETCH(TVectorRequest, Figure);
        const TPaths Expected = PathsOf(figures::MakeVectorFigure(Figure).Figure);
        const QByteArray Pdf = Encoded(Figure, "pdf");
        QVERIFY(Pdf.startsWith("%PDF-"));
        // An empty string from PathsApart stands for paths that agree.
        QCOMPARE(PathsApart(PdfPaths(Pdf), Expected), QString());
        // The page has one unit for each pixel of the area, for instance [0 0 642.000000
        // 480.000000].
        const QByteArray Box = QByteArray("/MediaBox [0 0 ") + QByteArray::number(Figure.Width) + ".000000 " +
                               QByteArray::number(Figure.Height) + ".000000]";
        QVERIFY2(Pdf.contains(Box), Box.constData());
    }

    // Rendered back at the area's size, the SVG darkens the pixels the raster lights, give or
    // take the pen's width: every pixel it darkens lies within one of a lit one, and every lit
    // pixel within one of a pixel it darkens.
    void TheSvgRendersAsTheRasterWithinThePensWidth_data()
    {
        // Every row must draw something, because the test ends by asking for a darkened pixel. A
        // cleared figure, such as the last row of AddFigures, does not belong here.
        QTest::addColumn<TVectorRequest>("Figure");
        QTest::newRow("Sierpinski Age 4") << Request(TPage::Sierpinski, AgeOnly(4), 642, 480);
        QTest::newRow("Sierpinski Age 6 on 300 x 200") << Request(TPage::Sierpinski, AgeOnly(6), 300, 200);
        QTest::newRow("tree Age 5 RND 10") << Request(TPage::Tree, {5, 25, 25, 10, 120}, 642, 473);
        QTest::newRow("dragon Age 7") << Request(TPage::Dragon, AgeOnly(7), 642, 480);
        QTest::newRow("dragon Age 10 on 200 x 150") << Request(TPage::Dragon, AgeOnly(10), 200, 150);
    }
    void TheSvgRendersAsTheRasterWithinThePensWidth()
    {
        QFETCH(TVectorRequest, Figure);
        QSvgRenderer Renderer(Encoded(Figure, "svg"));
        QVERIFY(Renderer.isValid());
        QCOMPARE(Renderer.defaultSize(), QSize(Figure.Width, Figure.Height));
        QImage Rendered(Figure.Width, Figure.Height, QImage::Format_RGB32);
        // Red marks what the renderer leaves unpainted: its red and green parts differ, while they
        // are equal in white, black and the greys between.
        Rendered.fill(Qt::red);
        {
            // The block ends the painter before the pixels are read.
            QPainter Painter(&Rendered);
            Renderer.render(&Painter);
        }
        const figures::TRasterCanvas Expected = Raster(Figure);
        // The QImage uses the canvas's memory without copying it, so Expected must outlive Lit.
        // The rows are taken as four bytes a pixel without padding.
        const QImage Lit(reinterpret_cast<const uchar*>(Expected.Bits()), Figure.Width, Figure.Height,
                         Figure.Width * 4, QImage::Format_RGB32);
        int Darkened = 0;
        for (int Y = 0; Y < Figure.Height; ++Y)
            for (int X = 0; X < Figure.Width; ++X) {
                // The ground is white wherever the area is.
                QVERIFY2(qRed(Rendered.pixel(X, Y)) == qGreen(Rendered.pixel(X, Y)),
                         qPrintable(QStringLiteral("no ground at %1, %2").arg(X).arg(Y)));
                if (qGray(Rendered.pixel(X, Y)) < 128) {
                    ++Darkened;
                    QVERIFY2(DarkNear(Lit, X, Y, 128), qPrintable(QStringLiteral("darkened %1, %2").arg(X).arg(Y)));
                }
                // The looser limit of 200 takes in pixels that the pen covers only in part, whose
                // grey may be lighter than 128.
                if (qGray(Lit.pixel(X, Y)) < 128)
                    QVERIFY2(DarkNear(Rendered, X, Y, 200), qPrintable(QStringLiteral("lit %1, %2").arg(X).arg(Y)));
            }
        // Rules out two blank images, for which the loops find nothing to compare.
        QVERIFY(Darkened > 0);
    }

    void RefusesAFigureTooLargeNamingTheDeepestAgeThatFits_data()
    {
        QTest::addColumn<QString>("Suffix");
        QTest::newRow("SVG") << "svg";
        QTest::newRow("PDF") << "pdf";
    }
    // Asks the figures code for its verdict first and then holds the message to it, so the deepest
    // Age is not written down here and may change with the size limit.
    void RefusesAFigureTooLargeNamingTheDeepestAgeThatFits()
    {
        QFETCH(QString, Suffix);
        const TVectorRequest Deepest = Request(TPage::Dragon, AgeOnly(figures::DragonAgeMax), 642, 480);
        const figures::TVectorOutcome Outcome = figures::MakeVectorFigure(Deepest);
        QCOMPARE(Outcome.Kind, figures::TVectorOutcome::TKind::TooLarge);
        QTemporaryDir Dir;
        const QString File = Dir.filePath("dragon." + Suffix);
        const QString Error = SaveVectorPicture(Deepest, File, Suffix.toLatin1());
        QVERIFY2(Error.startsWith("cannot write \"" + File + "\": "), qPrintable(Error));
        QVERIFY2(Error.contains(QStringLiteral("Age %1 is the deepest of these fields that fits").arg(Outcome.DeepestAge)),
                 qPrintable(Error));
        QVERIFY2(Error.contains("20 MB") && Error.contains("png, bmp or pbm"), qPrintable(Error));
        QVERIFY(!Error.contains('\n'));
        // A refusal must leave nothing in the folder, not even a hidden temporary file.
        QVERIFY(QDir(Dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        // That Age is written.
        const TVectorRequest Fits = Request(TPage::Dragon, AgeOnly(Outcome.DeepestAge), 642, 480);
        QCOMPARE(SaveVectorPicture(Fits, File, Suffix.toLatin1()), QString());
    }

    // A write that fails says what the raster formats say, and leaves what was there.
    void AFailedWriteFailsAsTheRasterFormatsDo_data()
    {
        QTest::addColumn<QString>("Place");
        QTest::addColumn<QString>("Suffix");
        for (const char* Suffix : {"svg", "pdf"}) {
            // On Linux, /dev/full can be opened but fails each write for lack of space, and /sys
            // takes no new files. The third place is relative and lands in a folder that does not
            // exist inside the temporary one.
            QTest::addRow("full device, %s", Suffix) << "/dev/full" << Suffix;
            QTest::addRow("read-only file system, %s", Suffix) << "/sys/figure" << Suffix;
            QTest::addRow("missing folder, %s", Suffix) << "missing/figure" << Suffix;
        }
    }
    void AFailedWriteFailsAsTheRasterFormatsDo()
    {
        QFETCH(QString, Place);
        QFETCH(QString, Suffix);
        QTemporaryDir Dir;
        const bool Device = Place.startsWith("/dev/");
        // The device is used as it is, the other absolute path gets a suffix, and the relative one
        // also goes into Dir: /dev/full, /sys/figure.svg, and missing/figure.svg under the
        // temporary folder.
        const QString Vector = Device ? Place : Place.startsWith('/') ? Place + '.' + Suffix : Dir.filePath(Place + '.' + Suffix);
        const QString Raster = Device ? Place : Place.startsWith('/') ? Place + ".png" : Dir.filePath(Place + ".png");
        const TVectorRequest Figure = Request(TPage::Dragon, AgeOnly(12), 642, 480);
        const QString Error = SaveVectorPicture(Figure, Vector, Suffix.toLatin1());
        // An undrawn canvas will do, since only the message of the failure is compared.
        const QString RasterError = SavePicture(figures::TRasterCanvas(642, 480), Raster, "png");
        // Needed before the comparison, as two empty messages would count as equal.
        QVERIFY2(!Error.isEmpty(), qPrintable(Vector));
        // The two file names differ, so the comparison starts at the quote that closes the name
        // and covers the reason alone.
        QCOMPARE(Error.mid(Error.indexOf("\": ")), RasterError.mid(RasterError.indexOf("\": ")));
        QVERIFY(Error.startsWith("cannot write \"" + Vector + '"'));
        QVERIFY(QDir(Dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        // The device exists before and after, so only the other places are checked for a file left
        // behind.
        QVERIFY(!QFile::exists(Vector) || Device);
    }

    void ASuccessfulWriteReplacesTheOldFileWhole()
    {
        QTemporaryDir Dir;
        const QString File = Dir.filePath("tree.svg");
        {
            // The block closes the old file before the new one is written over it. Its 100000
            // bytes of x would show up in the comparison if any of them survived.
            QFile Old(File);
            QVERIFY(Old.open(QIODevice::WriteOnly) && Old.write(QByteArray(100000, 'x')) == 100000);
        }
        const TVectorRequest Figure = Request(TPage::Tree, {6, 25, 25, 10, 120}, 642, 473);
        QCOMPARE(SaveVectorPicture(Figure, File, "svg"), QString());
        QFile Written(File);
        QVERIFY(Written.open(QIODevice::ReadOnly));
        // Also requires that encoding one request twice gives the same bytes.
        QCOMPARE(Written.readAll(), Encoded(Figure, "svg"));
        // Hidden files are listed too, so a temporary file left beside the new one would fail
        // this.
        QCOMPARE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tree.svg"});
    }
};

// With a single class named, the exit status is what QTest::qExec returns for it: 0 when all tests
// pass.
RF_TEST_MAIN(TVectorFileTests)

#include "VectorFileTests.moc"
