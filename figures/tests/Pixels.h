/*
 * Turns canvases into flat pixel lists and compares them, yielding a GoogleTest result that
 * carries its own message. The canvas comparison checks the dimensions and then hands over to the
 * list comparison, which stops at the first difference.
 */
#pragma once

// Comparing pictures so that a failure says where they first differ.

#include "figures/Raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pixels {

inline std::vector<std::uint32_t> Of(const figures::TRasterCanvas& Canvas)
{
    // Each side is widened before multiplying, so the pixel count is not computed in 32 bits.
    return {Canvas.Bits(), Canvas.Bits() + std::size_t(Canvas.Width()) * std::size_t(Canvas.Height())};
}

// Pixels of a picture Width pixels wide, row after row.
inline testing::AssertionResult Same(const std::vector<std::uint32_t>& Actual, const std::vector<std::uint32_t>& Wanted,
                                     std::int32_t Width)
{
    // Equal sizes must be settled first, as the loop indexes both lists by the length of Actual.
    if (Actual.size() != Wanted.size())
        return testing::AssertionFailure() << Actual.size() << " pixels where " << Wanted.size() << " were wanted";
    for (std::size_t I = 0; I < Actual.size(); ++I)
        if (Actual[I] != Wanted[I])
            return testing::AssertionFailure()
                   << "first difference at (" << I % static_cast<std::size_t>(Width) << ", "
                   << I / static_cast<std::size_t>(Width) << "): " << std::hex << Actual[I] << " where " << Wanted[I]
                   << " was wanted";
    return testing::AssertionSuccess();
}

inline testing::AssertionResult Same(const figures::TRasterCanvas& Actual, const figures::TRasterCanvas& Wanted)
{
    // Pixel counts alone are not enough: 2 x 3 and 3 x 2 both hold six pixels.
    if (Actual.Width() != Wanted.Width() || Actual.Height() != Wanted.Height())
        return testing::AssertionFailure() << Actual.Width() << " x " << Actual.Height() << " where " << Wanted.Width()
                                           << " x " << Wanted.Height() << " was wanted";
    return Same(Of(Actual), Of(Wanted), Actual.Width());
}

}  // namespace pixels
