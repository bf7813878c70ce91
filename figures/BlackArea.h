#pragma once

// Whether a box of the raster is all black, watched through its first white pixel (not part
// of the core's interface). It relies on the promise TCoverage relies on: while it is in use
// no pixel turns from black to anything else, so every pixel before the first one seen white,
// row by row, stays black. A look costs one pixel while that one stays white; going on past
// the pixels that have turned black costs each pixel of the box once in all the looks, and
// looks at the stop token once a row.

#include "figures/Raster.h"
#include "figures/TreeBounds.h"

#include <cstdint>
#include <stop_token>
#include <utility>

namespace figures {

class TBlackArea {
public:
    // The pixels of Box (inside the raster of Width pixels a row, whose rows Bits holds).
    TBlackArea(const std::uint32_t* Bits, std::int32_t Width, const TTreeBox& Box, std::stop_token Stop = {})
        : FBits(Bits), FWidth(Width), FBox(Box), FStop(std::move(Stop)), FX(Box.Left),
          FY(Box.Empty() ? Box.Bottom + 1 : Box.Top)
    {
    }

    // Whether every pixel of the box is black; false where a stop came first.
    bool Black()
    {
        return FY > FBox.Bottom || (!White(FX, FY) && Past());
    }

private:
    bool White(std::int64_t X, std::int64_t Y) const
    {
        return FBits[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(X)] !=
               BlackPixel;
    }
    // Moves on to the next white pixel; true when there is none.
    bool Past();

    const std::uint32_t* FBits;
    std::int32_t FWidth;
    TTreeBox FBox;
    std::stop_token FStop;
    std::int64_t FX, FY;  // every pixel of the box before it, row by row, is black
};

}  // namespace figures
