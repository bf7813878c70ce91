#pragma once

#include "figures/Canvas.h"
#include "figures/Drawing.h"
#include "figures/Fields.h"
#include "figures/Raster.h"

#include <cstdint>
#include <stop_token>

namespace figures {

// Shortcuts the walk takes on a raster, each of which provably leaves every pixel as the full
// recursion would: a sub-curve is skipped when it lies wholly outside the buffer, when all its
// end points round to one point, or when every pixel it could light is black already (at an
// even Age some pixels can never be lit at all, DragonLattice.h, or not by that sub-curve,
// DragonSides.h).
// All are on by default; switching them off one by one is for measuring and testing them.
struct TDragonShortcuts {
    bool SkipOutside = true;
    bool SkipWithinOnePixel = true;
    bool SkipOverBlack = true;
    // Where a white pixel has a lattice line on its edge, which side the sub-curve's vertices
    // on it round to decides it (with SkipOverBlack), from Age SidesFromAge on: below it the
    // questions cost more than they save (10 to 15% more instructions at Ages 26 to 36).
    bool SkipBySides = true;
    std::int32_t SidesFromAge = 38;
};

// Draws the polyline of depth Age (Age >= 1) on the segment (145, 160)-(560, 160) on the
// raster. The walk takes the shortcuts, so the raster sees only some of the segments, and a
// drawing that completes ends with the pen where the full recursion leaves it. Throws
// std::out_of_range for an Age below 1 or far too deep to walk.
TDrawing DrawDragon(TRasterCanvas& Canvas, std::int32_t Age, std::stop_token Stop = {},
                    TDragonShortcuts Shortcuts = {});

// The dragon command's drawing steps: clear the area and, for an Age of 1 or more, draw the
// polyline to that depth. Throws std::out_of_range for an Age above DragonAgeMax, before
// drawing anything. RunDragon draws the picture on the raster, as DrawDragon does;
// StreamDragon hands any canvas every segment, in the recursion's order (2^(Age - 1) of them).
TDrawing RunDragon(TRasterCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age,
                   std::stop_token Stop = {});
TDrawing StreamDragon(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age,
                      std::stop_token Stop = {});
// Takes the polyline's corners one by one.
class TCornerSink {
public:
    virtual ~TCornerSink() = default;
    // The next corner, joined to the one before.
    virtual void Corner(double X, double Y) = 0;
    // The next corner, where the curve goes on after a stretch left out.
    virtual void Jump(double X, double Y) = 0;
};

// The dragon command's steps with the polyline as its corners: clear the area as RunDragon
// does and, for an Age of 1 or more, hand Corners every corner as the recursion computes it
// (the doubles its calls store), in the order the curve runs through them from (145, 160) to
// (560, 160), 2^(Age - 1) + 1 of them; but a stretch of the curve that lies wholly more than
// two pixels beyond the Width x Height area is passed over, and the corner after it jumped to.
TDrawing TraceDragon(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age, TCornerSink& Corners,
                     std::stop_token Stop = {});
// The segments the recursion of that Age hands over, 2^(Age - 1), or the largest 64-bit number
// for an Age past 64, where that count does not fit; none for an Age of 0 or less.
std::uint64_t SegmentsOfDragon(std::int32_t Age);

}  // namespace figures
