// figure-render: runs a page's drawing steps on an off-screen area the size of a drawing
// area and writes what the area then shows, as an image and/or as the list of segments.

#include "GivenFileName.h"
#include "PictureFile.h"
#include "RenderArguments.h"
#include "SegmentPrinter.h"
#include "StandardOutput.h"

#include "figures/Dragon.h"
#include "figures/Numerics.h"
#include "figures/Raster.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cstdio>
#include <exception>

namespace {

// The colour a drawing area shows before its command clears it.
constexpr figures::TColor ButtonFace = 0xF0F0F0;

// What one run of figure-render keeps from press to press: the pages' states.
struct TPages {
    figures::TSierpinskiState Sierpinski;
    figures::TTreeState Tree;
};

// On the raster the figures take their shortcuts; the segment printer gets every segment,
// in the recursion's order.
void Run(const TRenderJob& Job, figures::TRasterCanvas& Canvas, TPages& Pages)
{
    switch (Job.Figure) {
    case TRenderJob::TFigureKind::Sierpinski:
        figures::RunSierpinski(Canvas, Job.Width, Job.Height, Job.Fields.Age, Pages.Sierpinski);
        break;
    case TRenderJob::TFigureKind::Tree:
        figures::RunTree(Canvas, Job.Width, Job.Height, Job.Fields, Pages.Tree);
        break;
    case TRenderJob::TFigureKind::Dragon:
        figures::RunDragon(Canvas, Job.Width, Job.Height, Job.Fields.Age);
        break;
    }
}

void Stream(const TRenderJob& Job, figures::TCanvas& Canvas, TPages& Pages)
{
    switch (Job.Figure) {
    case TRenderJob::TFigureKind::Sierpinski:
        figures::RunSierpinski(Canvas, Job.Width, Job.Height, Job.Fields.Age, Pages.Sierpinski);
        break;
    case TRenderJob::TFigureKind::Tree:
        figures::StreamTree(Canvas, Job.Width, Job.Height, Job.Fields, Pages.Tree);
        break;
    case TRenderJob::TFigureKind::Dragon:
        figures::StreamDragon(Canvas, Job.Width, Job.Height, Job.Fields.Age);
        break;
    }
}

int Fail(int Status, const QString& Message, bool WithUsage)
{
    std::fprintf(stderr, "figure-render: %s\n", qPrintable(Message));
    if (WithUsage)
        std::fputs(qPrintable(RenderUsage()), stderr);
    return Status;
}

// The bytes of --out's file name as the shell passed them.
QByteArray GivenOut(int argc, char** argv)
{
    for (int I = 1; I < argc; ++I) {
        const QByteArray Argument(argv[I]);
        for (const QByteArray& Option : {QByteArray("--out"), QByteArray("-out")}) {
            if (Argument == Option && I + 1 < argc)
                return argv[I + 1];
            if (Argument.startsWith(Option + '='))
                return Argument.mid(Option.size() + 1);
        }
    }
    return QByteArray();
}

// The job's output; throws std::runtime_error when something cannot be written. GivenOut is
// the picture's file name as given, which may be one that Qt cannot spell.
int Render(const TRenderJob& Job, const QByteArray& GivenOut, TStandardOutput& Output)
{
    if (Job.Help || Job.Version) {
        Output.Append(Job.Help ? RenderUsage().toStdString() : "figure-render " RF_VERSION "\n");
        Output.Flush();
        return 0;
    }
    // Only a picture needs the area's pixels; the segments alone need none.
    figures::TRasterCanvas Area(Job.Out.isEmpty() ? 0 : Job.Width, Job.Out.isEmpty() ? 0 : Job.Height, ButtonFace);
    // Earlier presses only move the random sequence on, on the one state that the last
    // press, the one shown, then draws with.
    TPages Pages;
    for (const std::int32_t Age : Job.AgesBefore) {
        TRenderJob Earlier = Job;
        Earlier.Fields.Age = Age;
        figures::TRasterCanvas Scratch(0, 0);
        Run(Earlier, Scratch, Pages);
    }
    for (std::int32_t Press = 1; Press < Job.Press; ++Press) {
        figures::TRasterCanvas Scratch(0, 0);
        Run(Job, Scratch, Pages);
    }
    if (Job.Segments) {
        // Every figure hands the printer its segments in the order that --help describes.
        TSegmentPrinter Printer(Output, Job.Out.isEmpty() ? nullptr : &Area);
        Stream(Job, Printer, Pages);
        Output.Flush();
    } else {
        Run(Job, Area, Pages);
    }
    if (!Job.Out.isEmpty()) {
        const bool Spelt = QFile::encodeName(Job.Out) == GivenOut || QFile::decodeName(GivenOut) != Job.Out;
        if (const QString Error = Spelt ? SavePicture(Area, Job.Out) : SavePictureAsGiven(Area, GivenOut); !Error.isEmpty())
            return Fail(1, Error, false);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    figures::SetArithmeticMode();
    // The image writers' own complaints would stand beside the one line that says what failed.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    QStringList Arguments;
    for (int I = 1; I < argc; ++I)
        Arguments << QFile::decodeName(argv[I]);
    const TParsedArguments Parsed = ParseRenderArguments(Arguments);
    if (!Parsed.Job)
        return Fail(2, Parsed.Error, true);
    const TRenderJob& Job = *Parsed.Job;
    if (!Job.Out.isEmpty() && PictureFormatOf(Job.Out).isEmpty()) {
        const QString Suffix = QFileInfo(Job.Out).suffix();
        return Fail(2,
                    Suffix.isEmpty() ? QStringLiteral("--out: the file name has no extension to choose the image format by")
                                     : QStringLiteral("--out: no image format for the extension %1").arg(QuotedArgument(Suffix)),
                    true);
    }
    try {
        TStandardOutput Output;
        return Render(Job, GivenOut(argc, argv), Output);
    } catch (const std::exception& Error) {
        return Fail(1, QString::fromLocal8Bit(Error.what()), false);
    }
}
