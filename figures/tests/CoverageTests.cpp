// What the coverage says is black, against the pixels themselves: over a drawing that only
// ever blackens, every "all black" must be true of every pixel asked about, and the questions
// that promise an exact answer must give it. A single white pixel on the edge of what is asked
// must be found, wherever it sits in its tile and block.

#include "ReferenceLine.h"
#include "figures/Coverage.h"
#include "figures/Raster.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

using figures::TCoverage;
using figures::TRasterCanvas;

bool PixelBlack(const TRasterCanvas& R, std::int64_t X, std::int64_t Y)
{
    return R.Pixel(static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y)) == figures::BlackPixel;
}

// Whether every pixel of the box, cut to the raster, is black.
bool BoxIsBlack(const TRasterCanvas& R, std::int64_t L, std::int64_t T, std::int64_t Rt, std::int64_t B)
{
    for (std::int64_t Y = std::max<std::int64_t>(T, 0); Y <= std::min<std::int64_t>(B, R.Height() - 1); ++Y)
        for (std::int64_t X = std::max<std::int64_t>(L, 0); X <= std::min<std::int64_t>(Rt, R.Width() - 1); ++X)
            if (!PixelBlack(R, X, Y))
                return false;
    return true;
}

bool LineIsBlack(const TRasterCanvas& R, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    const std::vector<bool> Lit = reference::LinePixels(R.Width(), R.Height(), X1, Y1, X2, Y2);
    for (std::int32_t Y = 0; Y < R.Height(); ++Y)
        for (std::int32_t X = 0; X < R.Width(); ++X)
            if (Lit[static_cast<std::size_t>(Y) * static_cast<std::size_t>(R.Width()) + static_cast<std::size_t>(X)] &&
                !PixelBlack(R, X, Y))
                return false;
    return true;
}

struct TBandQuestion {
    std::int32_t X, Y;
    double UX, UY, U0, U1, V0, V1;

    bool Holds(std::int64_t PX, std::int64_t PY) const
    {
        const double DX = static_cast<double>(PX - X), DY = static_cast<double>(PY - Y);
        const double U = DX * UX + DY * UY, V = DY * UX - DX * UY;
        return U >= U0 && U <= U1 && V >= V0 && V <= V1;
    }
};

bool BandIsBlack(const TRasterCanvas& R, const TBandQuestion& Q)
{
    for (std::int32_t Y = 0; Y < R.Height(); ++Y)
        for (std::int32_t X = 0; X < R.Width(); ++X)
            if (Q.Holds(X, Y) && !PixelBlack(R, X, Y))
                return false;
    return true;
}

struct TSessionCase {
    const char* Name;
    std::int32_t Width, Height;
    std::uint32_t Seed;
};

void PrintTo(const TSessionCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CoverageSession : public testing::TestWithParam<TSessionCase> {};

// Black rectangles and lines are drawn a few at a time, and after each round every kind of
// question is asked of random boxes, lines and bands, near the black and far from it.
TEST_P(CoverageSession, SaysBlackOnlyOfBlackPixels)
{
    const TSessionCase& C = GetParam();
    TRasterCanvas Raster(C.Width, C.Height);
    TCoverage Coverage(Raster.Bits(), C.Width, C.Height);
    std::mt19937 Rng(C.Seed);
    const auto Coordinate = [&](std::int32_t Size) {
        return std::uniform_int_distribution<std::int32_t>(-10, Size + 10)(Rng);
    };
    const auto Unit = [&] { return std::uniform_real_distribution<double>(0, 1)(Rng); };
    int BlackAnswers = 0;
    for (int Round = 0; Round < 40; ++Round) {
        for (int I = 0; I < 3; ++I) {
            const std::int32_t X = Coordinate(C.Width), Y = Coordinate(C.Height);
            Raster.Brush.Color = figures::clBlack;
            Raster.Rectangle(X, Y, X + Coordinate(40), Y + Coordinate(30));
            Raster.MoveTo(Coordinate(C.Width), Coordinate(C.Height));
            Raster.LineTo(Coordinate(C.Width), Coordinate(C.Height));
        }
        for (int Q = 0; Q < 30; ++Q) {
            std::int32_t L = Coordinate(C.Width), T = Coordinate(C.Height);
            std::int32_t Rt = L + Coordinate(20) / 2, B = T + Coordinate(20) / 2;
            const bool Truth = BoxIsBlack(Raster, L, T, Rt, B);
            if (Coverage.TilesBlack(L, T, Rt, B)) {
                ASSERT_TRUE(Truth) << "tiles " << L << ", " << T << " to " << Rt << ", " << B;
                ++BlackAnswers;
            }
            if (Coverage.BlocksBlack(L, T, Rt, B)) {
                ASSERT_TRUE(Truth) << "blocks " << L << ", " << T << " to " << Rt << ", " << B;
            }
            std::int64_t CL = L, CT = T, CR = Rt, CB = B;
            if (Coverage.CutToRaster(CL, CT, CR, CB)) {
                const auto X0 = static_cast<std::int32_t>(CL), Y0 = static_cast<std::int32_t>(CT);
                const auto X1 = static_cast<std::int32_t>(CR), Y1 = static_cast<std::int32_t>(CB);
                ASSERT_EQ(Coverage.BoxBlack(X0, Y0, X1, Y1, 1 << 20), Truth) << "box " << X0 << ", " << Y0 << " to " << X1 << ", " << Y1;
                ASSERT_EQ(Coverage.SmallBoxBlack(X0, Y0, X1, Y1), Truth);
                // Allowed a single tile, it may say no where it would look further; never a wrong yes.
                if (Coverage.BoxBlack(X0, Y0, X1, Y1, 1)) {
                    ASSERT_TRUE(Truth);
                }
            }
            const std::int32_t X1 = Coordinate(C.Width), Y1 = Coordinate(C.Height);
            const std::int32_t X2 = X1 + Coordinate(40) - 25, Y2 = Y1 + Coordinate(40) - 25;
            if (Coverage.LineBlack(X1, Y1, X2, Y2)) {
                ASSERT_TRUE(LineIsBlack(Raster, X1, Y1, X2, Y2)) << "line " << X1 << ", " << Y1 << " to " << X2 << ", " << Y2;
            }
            const double Angle = 2 * 3.14159265358979 * Unit();
            const double U0 = -3 * Unit(), V0 = -4 * Unit();
            const TBandQuestion Band{Coordinate(C.Width), Coordinate(C.Height), std::cos(Angle), std::sin(Angle),
                                     U0, U0 + 30 * Unit(), V0, V0 + 6 * Unit()};
            if (Coverage.BandBlack(Band.X, Band.Y, Band.UX, Band.UY, Band.U0, Band.U1, Band.V0, Band.V1, 1 << 20)) {
                ASSERT_TRUE(BandIsBlack(Raster, Band)) << "band from " << Band.X << ", " << Band.Y << " at " << Angle;
            }
        }
    }
    if (Coverage.Full()) {
        EXPECT_TRUE(BoxIsBlack(Raster, 0, 0, C.Width - 1, C.Height - 1));
    }
    EXPECT_GT(BlackAnswers, 0) << "the session never got as far as a black answer";
}

INSTANTIATE_TEST_SUITE_P(Rasters, CoverageSession,
                         testing::Values(TSessionCase{"tiles_and_blocks_cut_at_the_edges", 147, 101, 1},
                                         TSessionCase{"whole_blocks", 128, 64, 2},
                                         TSessionCase{"narrow", 9, 200, 3}, TSessionCase{"flat", 300, 7, 4},
                                         TSessionCase{"small", 30, 20, 5}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// One white pixel in a black raster, at the corners and edges of tiles, blocks and the raster.
struct TWhiteCase {
    const char* Name;
    std::int32_t X, Y;
};

void PrintTo(const TWhiteCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CoverageOneWhitePixel : public testing::TestWithParam<TWhiteCase> {};

TEST_P(CoverageOneWhitePixel, IsFoundOnTheEdgeOfEveryQuestion)
{
    constexpr std::int32_t Width = 150, Height = 140;
    const std::int32_t PX = GetParam().X, PY = GetParam().Y;
    TRasterCanvas Raster(Width, Height, figures::clBlack);
    // A white inside of one pixel in a black frame of three by three.
    Raster.Brush.Color = figures::clWhite;
    Raster.Rectangle(PX - 1, PY - 1, PX + 2, PY + 2);
    TCoverage Coverage(Raster.Bits(), Width, Height);
    // Boxes with the pixel on each edge and corner, and the same boxes one pixel short of it.
    for (const std::int32_t Size : {0, 1, 5, 9, 70}) {
        const struct {
            std::int32_t L, T, R, B;
        } Boxes[] = {{PX, PY, PX + Size, PY + Size}, {PX - Size, PY - Size, PX, PY}, {PX - Size, PY, PX, PY + Size},
                     {PX, PY - Size, PX + Size, PY}};
        for (const auto& Box : Boxes) {
            std::int64_t L = Box.L, T = Box.T, R = Box.R, B = Box.B;
            ASSERT_TRUE(Coverage.CutToRaster(L, T, R, B));
            const auto X0 = static_cast<std::int32_t>(L), Y0 = static_cast<std::int32_t>(T);
            const auto X1 = static_cast<std::int32_t>(R), Y1 = static_cast<std::int32_t>(B);
            EXPECT_FALSE(Coverage.BoxBlack(X0, Y0, X1, Y1, 1 << 20)) << Size;
            EXPECT_FALSE(Coverage.SmallBoxBlack(X0, Y0, X1, Y1)) << Size;
            EXPECT_FALSE(Coverage.TilesBlack(L, T, R, B)) << Size;
            EXPECT_FALSE(Coverage.BlocksBlack(L, T, R, B)) << Size;
        }
        if (PX + 1 < Width) {
            EXPECT_TRUE(Coverage.BoxBlack(PX + 1, std::max(PY - Size, 0), std::min(PX + 1 + Size, Width - 1),
                                          std::min(PY + Size, Height - 1), 1 << 20));
        }
        if (PY > 0) {
            EXPECT_TRUE(Coverage.BoxBlack(std::max(PX - Size, 0), std::max(PY - 1 - Size, 0), std::min(PX + Size, Width - 1),
                                          PY - 1, 1 << 20));
        }
    }
    // Lines that end on it, start on it and pass through it, in every direction.
    for (const auto& [DX, DY] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 3},
                                 std::pair{-1, 0}, std::pair{0, -1}, std::pair{-3, 2}, std::pair{5, -7}}) {
        for (const std::int32_t Reach : {1, 3, 40}) {
            EXPECT_FALSE(Coverage.LineBlack(PX, PY, PX + DX * Reach, PY + DY * Reach)) << DX << ", " << DY;
            EXPECT_FALSE(Coverage.LineBlack(PX - DX * Reach, PY - DY * Reach, PX + DX * Reach, PY + DY * Reach))
                << DX << ", " << DY;
        }
    }
    // Bands whose edge passes a hair beyond the pixel's centre, along and across.
    constexpr double Hair = 1e-6;
    for (const double Angle : {0.0, 0.3, 1.2, 2.0, 3.5, 5.9}) {
        const double UX = std::cos(Angle), UY = std::sin(Angle);
        for (const std::int32_t D : {0, 3, 11}) {
            const std::int32_t X = PX - D, Y = PY + D / 2;
            const double U = (PX - X) * UX + (PY - Y) * UY, V = (PY - Y) * UX - (PX - X) * UY;
            EXPECT_FALSE(Coverage.BandBlack(X, Y, UX, UY, U - 5, U + Hair, V - 2, V + 2, 1 << 20)) << Angle << " " << D;
            EXPECT_FALSE(Coverage.BandBlack(X, Y, UX, UY, U - Hair, U + 5, V - 2, V + 2, 1 << 20)) << Angle << " " << D;
            EXPECT_FALSE(Coverage.BandBlack(X, Y, UX, UY, U - 5, U + 5, V - 3, V + Hair, 1 << 20)) << Angle << " " << D;
            EXPECT_FALSE(Coverage.BandBlack(X, Y, UX, UY, U - 5, U + 5, V - Hair, V + 3, 1 << 20)) << Angle << " " << D;
        }
    }
    EXPECT_FALSE(Coverage.Full());
}

INSTANTIATE_TEST_SUITE_P(Places, CoverageOneWhitePixel,
                         testing::Values(TWhiteCase{"raster_corner", 0, 0}, TWhiteCase{"far_corner", 149, 139},
                                         TWhiteCase{"tile_corner", 8, 16}, TWhiteCase{"tile_last", 15, 23},
                                         TWhiteCase{"block_corner", 64, 64}, TWhiteCase{"block_last", 127, 63},
                                         TWhiteCase{"cut_tile", 148, 137}, TWhiteCase{"inside_a_tile", 37, 90},
                                         TWhiteCase{"word_boundary", 63, 5}, TWhiteCase{"after_a_word", 128, 77}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Tiles looked at only within a window (the box a walk can light): a white pixel on the
// window's edge, or a hair inside it, still answers every question that takes it in; one a
// pixel beyond the edge, where nothing is ever drawn, answers none (the second window lies on
// tile edges, so there it is a tile beyond).
TEST(CoverageWindow, SeesWhiteOnlyInsideIt)
{
    constexpr std::int32_t Width = 150, Height = 140;
    const struct {
        std::int64_t L, T, R, B;
    } Windows[] = {{20, 30, 100, 90}, {16, 24, 103, 95}, {-50, -50, 60, 70}, {0, 0, 149, 139}};
    for (const auto& W : Windows) {
        for (const auto& [PX, PY] : {std::pair{W.L, W.T}, std::pair{W.R, W.B}, std::pair{W.L + 1, W.B - 1},
                                     std::pair{W.L - 1, W.T}, std::pair{W.R + 1, W.B}, std::pair{W.L, W.T - 1},
                                     std::pair{W.R, W.B + 1}}) {
            if (PX < 0 || PY < 0 || PX >= Width || PY >= Height)
                continue;
            TRasterCanvas Raster(Width, Height, figures::clBlack);
            Raster.Brush.Color = figures::clWhite;  // a white inside of one pixel in a black frame
            const auto X = static_cast<std::int32_t>(PX), Y = static_cast<std::int32_t>(PY);
            Raster.Rectangle(X - 1, Y - 1, X + 2, Y + 2);
            TCoverage Coverage(Raster.Bits(), Width, Height);
            Coverage.LimitTo(W.L, W.T, W.R, W.B);
            for (std::int32_t TY = 0; TY < Height; TY += 8)  // every black tile seen once
                for (std::int32_t TX = 0; TX < Width; TX += 8)
                    Coverage.BoxBlack(TX, TY, std::min(TX + 7, Width - 1), std::min(TY + 7, Height - 1), 1);
            const bool Inside = PX >= W.L && PX <= W.R && PY >= W.T && PY <= W.B;
            // Tiles are the unit: a white pixel beyond the edge but in a tile the window meets
            // may still say no, which only costs time.
            const bool TileInside = PX / 8 >= W.L / 8 && PX / 8 <= W.R / 8 && PY / 8 >= W.T / 8 && PY / 8 <= W.B / 8;
            if (!Inside && TileInside)
                continue;
            for (const std::int64_t Size : {0, 1, 9, 300})
                EXPECT_EQ(Coverage.TilesBlack(PX - Size, PY - Size, PX + Size, PY + Size), !Inside)
                    << "window " << W.L << ", " << W.T << " to " << W.R << ", " << W.B << ", pixel " << PX << ", "
                    << PY << ", size " << Size;
        }
    }
}

// Long bands over a black raster pass its rows of black tiles at once, by links that remember
// them: bands beside a white pixel say black and leave their links, and then a band over the
// pixel, on rows and tiles those links cover all round it, still finds it.
TEST(CoverageBands, FindAWhitePixelAmongTilesPassedBefore)
{
    constexpr std::int32_t Width = 300, Height = 200;
    for (const auto& [PX, PY] : {std::pair{100, 100}, std::pair{8, 64}, std::pair{15, 71}, std::pair{299, 199}}) {
        TRasterCanvas Raster(Width, Height, figures::clBlack);
        Raster.Brush.Color = figures::clWhite;
        Raster.Rectangle(PX - 1, PY - 1, PX + 2, PY + 2);
        TCoverage Coverage(Raster.Bits(), Width, Height);
        // Vertical bands, from the raster's top to its foot, each side of the pixel's column.
        for (const std::int32_t X : {PX - 40, PX - 12, PX + 12, PX + 40})
            if (X - 3 >= 0 && X + 3 < Width) {
                EXPECT_TRUE(Coverage.BandBlack(X, 0, 0, 1, -0.5, Height - 0.5, -3, 3, 1 << 20)) << X;
            }
        // Wide flat bands over the rows above and below the pixel's tile row.
        const std::int32_t TileTop = PY / 8 * 8;
        if (TileTop >= 16) {
            EXPECT_TRUE(Coverage.BandBlack(0, TileTop - 16, 1, 0, -0.5, Width - 0.5, -0.5, 15.5, 1 << 20)) << PX;
        }
        // The band over it all.
        EXPECT_FALSE(Coverage.BandBlack(0, 0, 1, 0, -0.5, Width - 0.5, -0.5, Height - 0.5, 1 << 20)) << PX << ", " << PY;
        EXPECT_FALSE(Coverage.BandBlack(PX, 0, 0, 1, -0.5, Height - 0.5, -0.4, 0.4, 1 << 20)) << PX << ", " << PY;
    }
}

}  // namespace

// On a large raster the tables of sums are made again less often, at most once in as many
// questions as the table has cells over a few dozen: they lag, but never say black of a white
// pixel, and they catch up with tiles and blocks that have turned black.
TEST(CoverageSums, LagButCatchUpOnALargeRaster)
{
    constexpr std::int32_t Width = 2048, Height = 1024;  // 32768 tiles, 512 blocks
    TRasterCanvas Raster(Width, Height);
    TCoverage Coverage(Raster.Bits(), Width, Height);
    std::mt19937 Rng(7);
    const auto Coordinate = [&](std::int32_t Size) { return std::uniform_int_distribution<std::int32_t>(0, Size - 1)(Rng); };
    Raster.Brush.Color = figures::clBlack;
    for (int Round = 0; Round < 12; ++Round) {
        // A black patch of whole blocks and a little more, with a white pixel left in one copy.
        // Pixels only ever turn black: the white one is one that was white before.
        const std::int32_t X = Coordinate(Width - 300), Y = Coordinate(Height - 300);
        const std::int32_t SX = X + 1 + Coordinate(288), SY = Y + 1 + Coordinate(288);
        const bool Spotted = Round % 3 == 2 && !PixelBlack(Raster, SX, SY);
        if (Spotted) {
            Raster.Rectangle(X, Y, X + 290, SY);
            Raster.Rectangle(X, SY + 1, X + 290, Y + 290);
            Raster.Rectangle(X, SY, SX, SY + 1);
            Raster.Rectangle(SX + 1, SY, X + 290, SY + 1);
        } else {
            Raster.Rectangle(X, Y, X + 290, Y + 290);
        }
        // Every tile of the patch seen once, as a walk's finer looks see them.
        for (std::int32_t TY = Y / 8 * 8; TY <= Y + 289; TY += 8)
            for (std::int32_t TX = X / 8 * 8; TX <= X + 289; TX += 8)
                Coverage.BoxBlack(std::max(TX, X), std::max(TY, Y), std::min(TX + 7, X + 289), std::min(TY + 7, Y + 289), 1);
        const std::int32_t L = (X + 63) / 64 * 64, T = (Y + 63) / 64 * 64;  // the whole blocks inside it
        bool TilesCaughtUp = false, BlocksCaughtUp = false;
        for (int Question = 0; Question < 4096 && !(TilesCaughtUp && BlocksCaughtUp); ++Question) {
            const std::int32_t QL = L + Coordinate(64), QT = T + Coordinate(64);
            const std::int32_t QR = QL + Coordinate(160), QB = QT + Coordinate(160);
            const bool Truth = BoxIsBlack(Raster, QL, QT, QR, QB);
            if (Coverage.TilesBlack(QL, QT, QR, QB)) {
                ASSERT_TRUE(Truth) << "tiles " << QL << ", " << QT << " to " << QR << ", " << QB;
            }
            if (Coverage.BlocksBlack(QL, QT, QR, QB)) {
                ASSERT_TRUE(Truth) << "blocks " << QL << ", " << QT << " to " << QR << ", " << QB;
            }
            TilesCaughtUp = TilesCaughtUp || Coverage.TilesBlack(X + 8, Y + 8, X + 281, Y + 281);
            // Lines from each whole block out of the patch see the block, stripe by stripe.
            for (std::int32_t BY = T; BY + 63 <= Y + 289; BY += 64)
                for (std::int32_t BX = L; BX + 63 <= X + 289; BX += 64)
                    Coverage.LineBlack(BX, BY, BX + 600, BY + 60);
            BlocksCaughtUp = BlocksCaughtUp || Coverage.BlocksBlack(L, T, L + 63, T + 63);
        }
        if (!Spotted) {
            EXPECT_TRUE(TilesCaughtUp) << "round " << Round;
            EXPECT_TRUE(BlocksCaughtUp) << "round " << Round;
        }
    }
}
