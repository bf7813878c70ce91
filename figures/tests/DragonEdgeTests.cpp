#include "LiteralDragon.h"
#include "Pixels.h"
#include "figures/Dragon.h"
#include "figures/Raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The dragon walk at the raster's last column and row. Where its last segments are shorter
// than a pixel, a call two levels above them is passed over once its start pixels are black
// or outside the raster, and the last column and row are inside it: a raster whose last
// column or row cuts the curve must get the recursion's pixels there. Rasters with no area
// cleared, and larger than the area, keep the frame from blackening the last column and row.
//
// Measured over every Age from 1 to 24, the curve's lit pixels lie in x 7..629, y 22..437,
// so column 0 and row 0 are never reached and only the last column and row are met.

namespace {

using figures::TRasterCanvas;

constexpr figures::TColor Sentinel = 0x00FF00;

// A raster holding the whole curve: a line is clipped exactly to the raster, so the
// recursion's picture on any smaller raster is this one's top left corner.
constexpr std::int32_t WholeWidth = 640, WholeHeight = 440;

TRasterCanvas Corner(const TRasterCanvas& Whole, std::int32_t Width, std::int32_t Height)
{
    TRasterCanvas Part(Width, Height, Sentinel);
    for (std::int32_t Y = 0; Y < Height; ++Y)
        for (std::int32_t X = 0; X < Width; ++X)
            Part.Bits()[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(X)] =
                Whole.Pixel(X, Y);
    return Part;
}

// Every size near the curve's right and lower ends, and every thirteenth one across it.
std::vector<std::int32_t> Sizes(std::int32_t From, std::int32_t EveryFrom, std::int32_t To)
{
    std::vector<std::int32_t> Result;
    for (std::int32_t Size = From; Size < EveryFrom; Size += 13)
        Result.push_back(Size);
    for (std::int32_t Size = EveryFrom; Size <= To; ++Size)
        Result.push_back(Size);
    return Result;
}

struct TDragonEdgeCase {
    const char* Name;
    std::int32_t Age;
    std::int32_t AreaWidth, AreaHeight;  // the area the command clears, smaller than every raster
};

void PrintTo(const TDragonEdgeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class DragonEdge : public testing::TestWithParam<TDragonEdgeCase> {};

TEST_P(DragonEdge, EveryLastColumnAndRowGetsTheRecursionsPixels)
{
    const TDragonEdgeCase& Case = GetParam();
    TRasterCanvas Whole(WholeWidth, WholeHeight, Sentinel);
    literal::RunDragon(Whole, Case.AreaWidth, Case.AreaHeight, Case.Age);
    const auto Check = [&](std::int32_t Width, std::int32_t Height) {
        TRasterCanvas Walked(Width, Height, Sentinel);
        figures::RunDragon(Walked, Case.AreaWidth, Case.AreaHeight, Case.Age);
        return pixels::Same(Walked, Corner(Whole, Width, Height));
    };
    for (const std::int32_t Width : Sizes(Case.AreaWidth + 1, 600, 631))
        ASSERT_TRUE(Check(Width, WholeHeight)) << Width << " x " << WholeHeight;
    for (const std::int32_t Height : Sizes(Case.AreaHeight + 1, 410, 439))
        ASSERT_TRUE(Check(WholeWidth, Height)) << WholeWidth << " x " << Height;
}

// The walk passes over the last calls this way from Age 19 on, where the last segments are
// shorter than a pixel; at an even Age the lattice (DragonLattice.h) rules out pixels too.
INSTANTIATE_TEST_SUITE_P(Ages, DragonEdge,
                         testing::Values(TDragonEdgeCase{"age_19_no_area", 19, 0, 0},
                                         TDragonEdgeCase{"age_20_no_area", 20, 0, 0},
                                         TDragonEdgeCase{"age_21_no_area", 21, 0, 0},
                                         TDragonEdgeCase{"age_21_narrow_area", 21, 27, 230}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
