// Our raster against QPainter on the same segments: each figure's own segment stream at a
// middle Age, drawn by TRasterCanvas into its buffer and by QPainter (aliased, cosmetic
// one-pixel pen, flat cap) into a QImage of the same size, one after the other in every
// iteration, so that the ratio holds on a busy machine.

#include "Summary.h"

#include "figures/Dragon.h"
#include "figures/Raster.h"
#include "figures/SegmentLog.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 480;

struct TStream {
    const char* Name;
    std::vector<figures::TSegment> Segments;
};

// The segments the figures hand to the canvas, as a plain canvas (not a raster) sees them.
TStream SierpinskiStream()
{
    figures::TSegmentLog Log;
    figures::TSierpinskiState State;
    figures::DrawSierpinski(Log, 9, State);
    return {"Sierpinski 9", Log.Segments()};
}

TStream TreeStream()
{
    figures::TTreeState State;
    figures::TSegmentLog Log;
    figures::TTreeFields Fields;
    Fields.Age = 16;
    Fields.RND = 10;
    figures::StreamTree(Log, AreaWidth, AreaHeight, Fields, State);
    return {"tree 16, RND 10", Log.Segments()};
}

TStream DragonStream()
{
    figures::TSegmentLog Log;
    figures::StreamDragon(Log, AreaWidth, AreaHeight, 20);
    return {"dragon 20", Log.Segments()};
}

void BM_RasterAgainstQPainter(benchmark::State& State, TStream (*Make)())
{
    const TStream Stream = Make();
    figures::TRasterCanvas Raster(AreaWidth, AreaHeight);
    QImage Image(AreaWidth, AreaHeight, QImage::Format_RGB32);
    Image.fill(Qt::white);
    QPen Pen(Qt::black, 0);  // width 0: the cosmetic one-pixel pen
    Pen.setCapStyle(Qt::FlatCap);

    using TClock = std::chrono::steady_clock;
    TClock::duration RasterTime{}, PainterTime{};
    for (auto _ : State) {
        const auto Start = TClock::now();
        for (const figures::TSegment& S : Stream.Segments) {
            Raster.MoveTo(S.X1, S.Y1);
            Raster.LineTo(S.X2, S.Y2);
        }
        benchmark::DoNotOptimize(Raster.Bits());
        const auto Middle = TClock::now();
        {
            QPainter Painter(&Image);
            Painter.setRenderHint(QPainter::Antialiasing, false);
            Painter.setPen(Pen);
            for (const figures::TSegment& S : Stream.Segments)
                Painter.drawLine(QLine(S.X1, S.Y1, S.X2, S.Y2));
        }
        benchmark::DoNotOptimize(Image.constBits());
        const auto End = TClock::now();
        RasterTime += Middle - Start;
        PainterTime += End - Middle;
    }
    const double Segments = static_cast<double>(Stream.Segments.size()) * static_cast<double>(State.iterations());
    const double RasterNs = std::chrono::duration<double, std::nano>(RasterTime).count() / Segments;
    const double PainterNs = std::chrono::duration<double, std::nano>(PainterTime).count() / Segments;
    State.counters["raster_ns_per_segment"] = RasterNs;
    State.counters["qpainter_ns_per_segment"] = PainterNs;
    State.counters["ratio"] = PainterNs / RasterNs;
    char Line[200];
    std::snprintf(Line, sizeof Line, "%-16s stream (%zu segments): raster %.1f ns/segment, QPainter %.1f ns/segment: %.1fx",
                  Stream.Name, Stream.Segments.size(), RasterNs, PainterNs, PainterNs / RasterNs);
    SetSummaryLine(Stream.Name, Line);
}

BENCHMARK_CAPTURE(BM_RasterAgainstQPainter, sierpinski, SierpinskiStream)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterAgainstQPainter, tree, TreeStream)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterAgainstQPainter, dragon, DragonStream)->Unit(benchmark::kMillisecond);

}  // namespace
