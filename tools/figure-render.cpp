// figure-render: runs a page's drawing steps on an off-screen area the size of a drawing
// area and writes what the area then shows, as an image and/or as the list of segments.

#include "FileWrites.h"
#include "GivenFileName.h"
#include "PictureFile.h"
#include "Progress.h"
#include "RenderArguments.h"
#include "SegmentPrinter.h"
#include "StandardOutput.h"
#include "VectorFile.h"
#include "Version.h"

#include "figures/Dragon.h"
#include "figures/Numerics.h"
#include "figures/Raster.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"

#include <QFile>
#include <QImageWriter>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>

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
    switch (Job.Page) {
    case figures::TPage::Sierpinski:
        figures::RunSierpinski(Canvas, Job.Width, Job.Height, Job.Fields.Age, Pages.Sierpinski);
        break;
    case figures::TPage::Tree:
        figures::RunTree(Canvas, Job.Width, Job.Height, Job.Fields, Pages.Tree);
        break;
    case figures::TPage::Dragon:
        figures::RunDragon(Canvas, Job.Width, Job.Height, Job.Fields.Age);
        break;
    }
}

void Stream(const TRenderJob& Job, figures::TCanvas& Canvas, TPages& Pages)
{
    switch (Job.Page) {
    case figures::TPage::Sierpinski:
        figures::RunSierpinski(Canvas, Job.Width, Job.Height, Job.Fields.Age, Pages.Sierpinski);
        break;
    case figures::TPage::Tree:
        figures::StreamTree(Canvas, Job.Width, Job.Height, Job.Fields, Pages.Tree);
        break;
    case figures::TPage::Dragon:
        figures::StreamDragon(Canvas, Job.Width, Job.Height, Job.Fields.Age);
        break;
    }
}

int Fail(int Status, const QString& Message, bool WithUsage)
{
    std::fprintf(stderr, "figure-render: %s\n", qPrintable(Message));
    if (WithUsage)
        std::fprintf(stderr, "%s\"figure-render --help\" describes every option.\n", qPrintable(RenderSynopsis()));
    return Status;
}

// How much of the drawing under way is done, from 0 to 1, measured along its recursion: by the
// tree's random numbers, which its walk draws or passes over in the recursion's order, or by
// the segments printed. A dragon on the raster, and every Sierpinski triangle, end too soon to
// need it.
class TWorkDone {
public:
    TWorkDone(const TRenderJob& Job, const figures::TTreeState& Tree, int Parts) : FJob(Job), FTree(Tree), FParts(Parts)
    {
    }

    // The next part (the segments, the picture) starts.
    void Start(const TSegmentPrinter* Printer)
    {
        ++FPart;
        FStart = FTree.Random.Seed();
        FPrinter = Printer;
    }

    // Negative while nothing can be told: a part without a measure shows only the parts before.
    double Fraction() const
    {
        double Part = -1;
        const std::int32_t Age = FJob.Fields.Age;
        if (const std::uint64_t Numbers = figures::NumbersOfTree(FJob.Fields);
            FJob.Page == figures::TPage::Tree && Numbers > 0) {
            Part = NumbersDrawn(FStart, FTree.Random.Seed()) / static_cast<double>(Numbers);
        } else if (const std::uint64_t Segments = figures::SegmentsOfDragon(Age);
                   FJob.Page == figures::TPage::Dragon && FPrinter && Segments > 0) {
            Part = static_cast<double>(FPrinter->Printed()) / static_cast<double>(Segments);
        }
        if (Part < 0)
            return FPart > 1 ? static_cast<double>(FPart - 1) / FParts : -1;
        return (FPart - 1 + std::min(Part, 1.0)) / FParts;
    }

private:
    const TRenderJob& FJob;
    const figures::TTreeState& FTree;
    const int FParts;
    int FPart = 0;
    std::uint32_t FStart = 0;
    const TSegmentPrinter* FPrinter = nullptr;
};

// The job's output; throws std::runtime_error when the standard output cannot be written.
// GivenOut is the picture's file name as given, which may be one that Qt cannot spell.
int Render(const TRenderJob& Job, const QByteArray& GivenOut, TStandardOutput& Output)
{
    if (Job.Help || Job.Version) {
        Output.Append(Job.Help ? RenderUsage().toStdString() : "figure-render " RF_VERSION "\n");
        Output.Flush();
        return 0;
    }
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

    const bool Picture = !Job.Out.isEmpty();
    TProgress Progress(ProgressWanted(Job.Segments || Job.PictureToStandardOutput()));
    TWorkDone Done(Job, Pages.Tree, int{Job.Segments} + int{Picture});
    const auto Look = [&Progress, &Done] {
        if (Progress.Due())
            if (const double Fraction = Done.Fraction(); Fraction >= 0)
                Progress.Show(Fraction);
    };
    // The segments and the picture are two drawings of the one press, each from where the
    // press starts: the printer takes the recursion's every segment, the raster its fast walk.
    const figures::TTreeState PressStart = Pages.Tree;
    if (Job.Segments) {
        TSegmentPrinter Printer(Output, nullptr);
        Done.Start(&Printer);
        Printer.SetProgressHook(Look, std::uint64_t{1} << 16);
        Stream(Job, Printer, Pages);
        Output.Flush();
    }
    // A picture of lines is the press's figure from where the press starts, made below.
    const bool Raster = Picture && !IsVectorFormat(Job.Format);
    figures::TRasterCanvas Area(Raster ? Job.Width : 0, Raster ? Job.Height : 0, ButtonFace);
    if (Raster) {
        Pages.Tree = PressStart;
        Done.Start(nullptr);
        // The walk may pass over work for long stretches between two lines: look often.
        Area.SetProgressHook(Look, 64);
        Run(Job, Area, Pages);
        Area.SetProgressHook(nullptr, 1);
    }
    Progress.End();
    if (!Picture)
        return 0;
    QByteArray Encoded;
    const QString Reason =
        Raster ? EncodePicture(Area, Job.Format, Encoded)
               : EncodeVectorPicture({Job.Page, Job.Fields, PressStart, Job.Width, Job.Height}, Job.Format, Encoded);
    if (Job.PictureToStandardOutput()) {
        if (!Reason.isEmpty())
            return Fail(1, QStringLiteral("cannot write the standard output: %1").arg(Reason), false);
        Output.Append(std::string_view(Encoded.constData(), static_cast<std::size_t>(Encoded.size())));
        Output.Flush();
        return 0;
    }
    if (!Reason.isEmpty())
        return Fail(1, CannotWrite(QFile::decodeName(GivenOut), Reason), false);
    const QString Error = QFile::encodeName(Job.Out) == GivenOut ? SaveEncoded(Job.Out, Encoded)
                                                                 : SaveEncodedAsGiven(Encoded, GivenOut, Job.Format);
    return Error.isEmpty() ? 0 : Fail(1, Error, false);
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
    const TParsedArguments Parsed = ParseRenderArguments(Arguments, QImageWriter::supportedImageFormats() + FormatList());
    if (!Parsed.Job)
        return Fail(2, Parsed.Error, true);
    const TRenderJob& Job = *Parsed.Job;
    // The bytes of the picture's file name as the shell passed them.
    const QByteArray GivenOut = Job.OutArgument < 0 ? QByteArray() : QByteArray(argv[1 + Job.OutArgument]).mid(Job.OutOffset);
    try {
        TStandardOutput Output;
        return Render(Job, GivenOut, Output);
    } catch (const std::exception& Error) {
        return Fail(1, QString::fromLocal8Bit(Error.what()), false);
    }
}
