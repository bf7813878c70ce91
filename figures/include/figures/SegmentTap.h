#pragma once

#include "figures/Canvas.h"

#include <cstddef>
#include <cstdint>

namespace figures {

// A canvas that passes everything on to another canvas (or to none) and shows every segment
// drawn on it, as MoveTo/LineTo pairs or in batches, to Note on the way, in drawing order.
class TSegmentTap : public TCanvas {
public:
    explicit TSegmentTap(TCanvas* Inner) : FInner(Inner) {}

    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void MoveTo(std::int32_t X, std::int32_t Y) override;
    void LineTo(std::int32_t X, std::int32_t Y) override;
    void Refresh() override;
    void DrawSegments(const TSegment* Segments, std::size_t Count) override;

protected:
    virtual void Note(const TSegment* Segments, std::size_t Count) = 0;

private:
    TCanvas* FInner;
    std::int32_t FX = 0;
    std::int32_t FY = 0;
};

}  // namespace figures
