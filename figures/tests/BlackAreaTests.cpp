// The watch on whether a box is all black, against the pixels themselves: a white pixel
// anywhere on the box's edge rows and columns (or inside) keeps it from being black, one just
// outside does not, and over a drawing that only blackens it turns black exactly when the
// last white pixel of the box does, whatever it was asked before.

#include "figures/BlackArea.h"
#include "figures/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stop_token>
#include <utility>
#include <vector>

namespace {

using figures::TBlackArea;
using figures::TRasterCanvas;
using figures::TTreeBox;

constexpr std::uint32_t White = figures::PixelOf(figures::clWhite);

void Set(TRasterCanvas& R, std::int64_t X, std::int64_t Y, std::uint32_t Pixel)
{
    R.Bits()[static_cast<std::size_t>(Y) * static_cast<std::size_t>(R.Width()) + static_cast<std::size_t>(X)] = Pixel;
}

// The pixels Out outside the box's edge rows and columns (0: the edge itself).
std::vector<std::pair<std::int64_t, std::int64_t>> Ring(const TTreeBox& B, std::int64_t Out)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> Pixels;
    for (std::int64_t X = B.Left - Out; X <= B.Right + Out; ++X)
        Pixels.insert(Pixels.end(), {{X, B.Top - Out}, {X, B.Bottom + Out}});
    for (std::int64_t Y = B.Top - Out; Y <= B.Bottom + Out; ++Y)
        Pixels.insert(Pixels.end(), {{B.Left - Out, Y}, {B.Right + Out, Y}});
    return Pixels;
}

// Boxes across runs of eight, a pixel thin and wider, a single pixel.
const TTreeBox Boxes[] = {{1, 1, 30, 20}, {7, 9, 8, 9}, {5, 3, 5, 17}, {9, 2, 40, 2}, {1, 1, 1, 1}, {3, 8, 38, 22}};

TEST(BlackArea, AWhitePixelOnTheBoxsEdgeKeepsItFromBeingBlack)
{
    for (const TTreeBox& Box : Boxes) {
        for (const auto& [X, Y] : Ring(Box, 0)) {
            TRasterCanvas Raster(42, 24, figures::clBlack);
            Set(Raster, X, Y, White);
            TBlackArea Area(Raster.Bits(), Raster.Width(), Box);
            EXPECT_FALSE(Area.Black()) << X << ", " << Y;
            EXPECT_FALSE(Area.Black()) << X << ", " << Y;
            // Once drawn over, the box is black.
            Set(Raster, X, Y, figures::BlackPixel);
            EXPECT_TRUE(Area.Black()) << X << ", " << Y;
        }
        for (const auto& [X, Y] : Ring(Box, 1)) {
            TRasterCanvas Raster(42, 24, figures::clBlack);
            Set(Raster, X, Y, White);
            EXPECT_TRUE(TBlackArea(Raster.Bits(), Raster.Width(), Box).Black()) << X << ", " << Y;
        }
    }
    // An empty box holds nothing white.
    TRasterCanvas Raster(4, 4, figures::clWhite);
    EXPECT_TRUE(TBlackArea(Raster.Bits(), 4, TTreeBox{2, 2, 1, 3}).Black());
}

TEST(BlackArea, TurnsBlackWhenTheLastWhitePixelDoes)
{
    std::mt19937 Random(5);
    for (const TTreeBox& Box : Boxes) {
        TRasterCanvas Raster(42, 24, figures::clWhite);
        TBlackArea Area(Raster.Bits(), Raster.Width(), Box);
        // Blacken the raster a pixel at a time in a random order, asking after each.
        std::vector<std::pair<std::int64_t, std::int64_t>> Pixels;
        for (std::int64_t Y = 0; Y < Raster.Height(); ++Y)
            for (std::int64_t X = 0; X < Raster.Width(); ++X)
                Pixels.emplace_back(X, Y);
        std::shuffle(Pixels.begin(), Pixels.end(), Random);
        std::int64_t WhiteInBox = (Box.Right - Box.Left + 1) * (Box.Bottom - Box.Top + 1);
        for (const auto& [X, Y] : Pixels) {
            Set(Raster, X, Y, figures::BlackPixel);
            WhiteInBox -= X >= Box.Left && X <= Box.Right && Y >= Box.Top && Y <= Box.Bottom ? 1 : 0;
            ASSERT_EQ(Area.Black(), WhiteInBox == 0) << X << ", " << Y;
        }
    }
}

}  // namespace

namespace {

// Going on past black rows looks at the stop first: a stopped look cannot tell, and says not
// black, and a later look without the stop still finds the box black.
TEST(BlackArea, AStopEndsTheLookAsNotBlack)
{
    TRasterCanvas Raster(6, 5, figures::clBlack);
    std::stop_source Stop;
    Stop.request_stop();
    TBlackArea Stopped(Raster.Bits(), Raster.Width(), TTreeBox{0, 0, 5, 4}, Stop.get_token());
    EXPECT_FALSE(Stopped.Black());
    EXPECT_TRUE(TBlackArea(Raster.Bits(), Raster.Width(), TTreeBox{0, 0, 5, 4}).Black());
}

}  // namespace
