#pragma once

#include "StandardOutput.h"

#include "figures/Canvas.h"

#include <cstdint>

// A canvas that prints every segment handed to it as it comes, one "x1 y1 x2 y2" line each,
// and passes everything on to another canvas (or to none). Nothing is kept, so a figure of any
// depth prints in the same little memory.
class TSegmentPrinter final : public figures::TCanvas {
public:
    TSegmentPrinter(TStandardOutput& Output, figures::TCanvas* Inner) : FOutput(Output), FInner(Inner) {}

    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void MoveTo(std::int32_t X, std::int32_t Y) override;
    void LineTo(std::int32_t X, std::int32_t Y) override;
    void Refresh() override;
    void DrawSegments(const figures::TSegment* Segments, std::size_t Count) override;

private:
    void Print(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);

    TStandardOutput& FOutput;
    figures::TCanvas* FInner;
    std::int32_t FX = 0;
    std::int32_t FY = 0;
};
