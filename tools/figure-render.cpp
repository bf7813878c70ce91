// figure-render: runs a page's drawing steps on an off-screen area the size of a drawing
// area and writes what the area then shows, as an image and/or as the list of segments.

#include "PictureFile.h"
#include "RenderArguments.h"
#include "SegmentPrinter.h"
#include "StandardOutput.h"

#include "figures/Dragon.h"
#include "figures/Random.h"
#include "figures/Raster.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"

#include <QFile>
#include <QLoggingCategory>

#include <cstdio>
#include <exception>

namespace {

// The colour a drawing area shows before its command clears it.
constexpr figures::TColor ButtonFace = 0xF0F0F0;

// On the raster the figures take their shortcuts; the segment printer gets every segment.
template <class TSurface>
void Run(const TRenderJob& Job, TSurface& Canvas)
{
    switch (Job.Figure) {
    case TRenderJob::TFigureKind::Sierpinski:
        figures::RunSierpinski(Canvas, Job.Width, Job.Height, Job.Fields.Age);
        break;
    case TRenderJob::TFigureKind::Tree:
        figures::RunTree(Canvas, Job.Width, Job.Height, Job.Fields);
        break;
    case TRenderJob::TFigureKind::Dragon:
        figures::RunDragon(Canvas, Job.Width, Job.Height, Job.Fields.Age);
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

// The job's output; throws std::runtime_error when something cannot be written.
int Render(const TRenderJob& Job, TStandardOutput& Output)
{
    if (Job.Help || Job.Version) {
        Output.Append(Job.Help ? RenderUsage().toStdString() : "figure-render " RF_VERSION "\n");
        Output.Flush();
        return 0;
    }
    // Only a picture needs the area's pixels; the segments alone need none.
    figures::TRasterCanvas Area(Job.Out.isEmpty() ? 0 : Job.Width, Job.Out.isEmpty() ? 0 : Job.Height, ButtonFace);
    // Earlier presses only move the random sequence on; the last one is the one shown.
    for (std::int32_t Press = 1; Press < Job.Press; ++Press) {
        figures::TRasterCanvas Scratch(0, 0);
        Run(Job, Scratch);
    }
    if (Job.Segments) {
        // Not a raster, so every figure hands it its segments in the order that --help describes.
        TSegmentPrinter Printer(Output, Job.Out.isEmpty() ? nullptr : &Area);
        Run(Job, Printer);
        Output.Flush();
    } else {
        Run(Job, Area);
    }
    if (!Job.Out.isEmpty())
        if (const QString Error = SavePicture(Area, Job.Out); !Error.isEmpty())
            return Fail(1, Error, false);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The image writers' own complaints would stand beside the one line that says what failed.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    QStringList Arguments;
    for (int I = 1; I < argc; ++I) {
        const QByteArray Given(argv[I]);
        const QString Argument = QFile::decodeName(Given);
        // Qt names files in UTF-8: any other name would come out as a different file.
        if (QFile::encodeName(Argument) != Given)
            return Fail(2, QStringLiteral("argument %1 is not valid UTF-8, so no file can be named by it").arg(I), true);
        Arguments << Argument;
    }
    const TParsedArguments Parsed = ParseRenderArguments(Arguments);
    if (!Parsed.Job)
        return Fail(2, Parsed.Error, true);
    const TRenderJob& Job = *Parsed.Job;
    if (!Job.Out.isEmpty() && PictureFormatOf(Job.Out).isEmpty())
        return Fail(2, QStringLiteral("--out: no image format for the extension of \"%1\"").arg(Job.Out), true);
    try {
        TStandardOutput Output;
        return Render(Job, Output);
    } catch (const std::exception& Error) {
        return Fail(1, QString::fromLocal8Bit(Error.what()), false);
    }
}
