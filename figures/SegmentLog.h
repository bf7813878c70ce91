#pragma once

#include "figures/Canvas.h"

#include <cstdint>
#include <vector>

namespace figures {

// A canvas that notes every segment handed to it, as MoveTo/LineTo pairs, and passes
// everything on to another canvas (or to none).
class TSegmentLog : public TCanvas {
public:
    explicit TSegmentLog(TCanvas* Inner = nullptr) : FInner(Inner) {}

    const std::vector<TSegment>& Segments() const { return FSegments; }

    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void MoveTo(std::int32_t X, std::int32_t Y) override;
    void LineTo(std::int32_t X, std::int32_t Y) override;
    void Refresh() override;

private:
    TCanvas* FInner;
    std::vector<TSegment> FSegments;
    std::int32_t FX = 0;
    std::int32_t FY = 0;
};

}  // namespace figures
