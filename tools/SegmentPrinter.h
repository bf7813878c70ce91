#pragma once

#include "StandardOutput.h"

#include "figures/SegmentTap.h"

#include <cstddef>

// A canvas that prints every segment handed to it as it comes, one "x1 y1 x2 y2" line each,
// and passes everything on to another canvas (or to none). Nothing is kept, so a figure of any
// depth prints in the same little memory.
class TSegmentPrinter final : public figures::TSegmentTap {
public:
    TSegmentPrinter(TStandardOutput& Output, figures::TCanvas* Inner) : TSegmentTap(Inner), FOutput(Output) {}

private:
    void Note(const figures::TSegment* Segments, std::size_t Count) override;

    TStandardOutput& FOutput;
};
