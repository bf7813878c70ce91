#pragma once

#include "figures/Numerics.h"

#include <cstddef>
#include <cstdint>

namespace figures {

// Colours are 0x00BBGGRR values.
using TColor = std::uint32_t;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlack = 0x000000;

// A segment with its ends rounded to pixels.
struct TSegment {
    std::int32_t X1, Y1, X2, Y2;
    bool operator==(const TSegment&) const = default;
};

struct TBrush {
    TColor Color = clWhite;
};

// The drawing surface of a drawing area. The pen is always the default one:
// black, one pixel, solid, plain copy.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    TBrush Brush;

    // Fills columns X1..X2-1 and rows Y1..Y2-1 with the brush and frames them with the pen.
    virtual void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;
    virtual void MoveTo(std::int32_t X, std::int32_t Y) = 0;
    // Draws from the current position to (X, Y), the end pixel excluded.
    virtual void LineTo(std::int32_t X, std::int32_t Y) = 0;
    // The Sierpinski walk's call after each triangle it outlines. No canvas here holds drawing
    // tools to let go of, so it changes no pixel; a canvas that passes segments on passes it on.
    virtual void Refresh() {}
    // MoveTo(X1, Y1) and LineTo(X2, Y2) for each of the Count segments in turn; a walk that
    // has many to hand over passes them in batches, which a canvas may take all at once.
    virtual void DrawSegments(const TSegment* Segments, std::size_t Count);
};

// The one line primitive of every figure: each end is rounded, then MoveTo/LineTo.
void DrawSegment(TCanvas& Surface, Extended X1, Extended Y1, Extended X2, Extended Y2);

}  // namespace figures
