// figure-render: runs a page's drawing steps on an off-screen area the size of a drawing
// area and writes what the area then shows, as an image and/or as the list of segments.

#include "PictureFile.h"
#include "RenderArguments.h"

#include "figures/Dragon.h"
#include "figures/Random.h"
#include "figures/Raster.h"
#include "figures/SegmentLog.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"

#include <QLoggingCategory>

#include <cstdio>
#include <exception>

namespace {

// The colour a drawing area shows before its command clears it.
constexpr figures::TColor ButtonFace = 0xF0F0F0;

// On the raster the figures take their shortcuts; the segment log gets every segment.
template <class TSurface>
void Run(const TRenderJob& Job, TSurface& Canvas)
{
    switch (Job.Figure) {
    case TRenderJob::TFigure::Sierpinski:
        figures::RunSierpinski(Canvas, Job.Width, Job.Height, Job.Age);
        break;
    case TRenderJob::TFigure::Tree:
        figures::RunTree(Canvas, Job.Width, Job.Height, Job.Tree);
        break;
    case TRenderJob::TFigure::Dragon:
        figures::RunDragon(Canvas, Job.Width, Job.Height, Job.Age);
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

}  // namespace

int main(int argc, char** argv)
{
    // The image writers' own complaints would stand beside the one line that says what failed.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    QStringList Arguments;
    for (int I = 1; I < argc; ++I)
        Arguments << QString::fromLocal8Bit(argv[I]);
    const TParsedArguments Parsed = ParseRenderArguments(Arguments);
    if (!Parsed.Job)
        return Fail(2, Parsed.Error, true);
    const TRenderJob& Job = *Parsed.Job;
    if (Job.Help) {
        std::fputs(qPrintable(RenderUsage()), stdout);
        return 0;
    }
    if (!Job.Out.isEmpty() && PictureFormatOf(Job.Out).isEmpty())
        return Fail(2, QStringLiteral("--out: no image format for the extension of \"%1\"").arg(Job.Out), true);

    try {
        figures::TRasterCanvas Area(Job.Width, Job.Height, ButtonFace);
        // Earlier presses only move the random sequence on; the last one is the one shown.
        for (std::int32_t Press = 1; Press < Job.Press; ++Press) {
            figures::TRasterCanvas Scratch(0, 0);
            Run(Job, Scratch);
        }
        figures::TSegmentLog Log(&Area);
        if (Job.Segments)
            Run(Job, Log);
        else
            Run(Job, Area);
        if (Job.Segments)
            for (const figures::TSegment& S : Log.Segments())
                std::printf("%d %d %d %d\n", S.X1, S.Y1, S.X2, S.Y2);

        if (!Job.Out.isEmpty())
            if (const QString Error = SavePicture(Area, Job.Out); !Error.isEmpty())
                return Fail(1, Error, false);
    } catch (const std::exception& Error) {
        return Fail(1, QString::fromLocal8Bit(Error.what()), false);
    }
    return 0;
}
