#pragma once

#include "figures/SegmentTap.h"

#include <vector>

namespace figures {

// A canvas that notes every segment handed to it and passes everything on to another canvas
// (or to none).
class TSegmentLog final : public TSegmentTap {
public:
    explicit TSegmentLog(TCanvas* Inner = nullptr) : TSegmentTap(Inner) {}

    const std::vector<TSegment>& Segments() const { return FSegments; }

private:
    void Note(const TSegment* Segments, std::size_t Count) override
    {
        FSegments.insert(FSegments.end(), Segments, Segments + Count);
    }

    std::vector<TSegment> FSegments;
};

}  // namespace figures
