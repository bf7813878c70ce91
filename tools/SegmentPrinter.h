#pragma once

#include "StandardOutput.h"

#include "figures/SegmentTap.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

// A canvas that prints every segment handed to it as it comes, one "x1 y1 x2 y2" line each,
// and passes everything on to another canvas (or to none). Nothing is kept, so a figure of any
// depth prints in the same little memory.
class TSegmentPrinter final : public figures::TSegmentTap {
public:
    TSegmentPrinter(TStandardOutput& Output, figures::TCanvas* Inner) : TSegmentTap(Inner), FOutput(Output) {}

    // Calls Hook once at least EveryLines more lines have been printed, as a raster's progress
    // hook does for the lines it draws.
    void SetProgressHook(std::function<void()> Hook, std::uint64_t EveryLines);
    std::uint64_t Printed() const { return FPrinted; }

private:
    void Note(const figures::TSegment* Segments, std::size_t Count) override;

    TStandardOutput& FOutput;
    std::uint64_t FPrinted = 0;
    std::uint64_t FNextHook = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t FHookEvery = 0;
    std::function<void()> FHook;
};
