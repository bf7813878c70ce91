#include "figures/EndsBand.h"
#include "figures/Raster.h"
#include "figures/RasterLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using figures::BlackPixel;
using figures::TBand;
using figures::TEndsBand;
using figures::TRasterLines;

struct TPoint {
    std::int32_t X, Y;
};

// How far outside the band the centre of a pixel lies (0 inside it), measured as the band's
// user measures it.
double Outside(const TBand& Band, TPoint Base, double UX, double UY, std::int32_t X, std::int32_t Y)
{
    const double DX = X - Base.X, DY = Y - Base.Y;
    const double U = DX * UX + DY * UY, V = DY * UX - DX * UY;
    return std::max({Band.U0 - U, U - Band.U1, Band.V0 - V, V - Band.V1, 0.0});
}

// Draws each line (from the base to the first point, then from each point to the next) on a
// raster big enough for all of them, and returns how far outside the band of their ends the
// farthest lit pixel lies: 0 when the band holds them all.
double FarthestLitOutside(TPoint Base, const std::vector<TPoint>& Points, double UX, double UY)
{
    constexpr std::int32_t Size = 256, Offset = 128;
    figures::TRasterCanvas Canvas(Size, Size);
    TEndsBand Ends(Base.X, Base.Y, UX, UY);
    TPoint From = Base;
    for (const TPoint& P : Points) {
        TRasterLines::Line(Canvas, From.X + Offset, From.Y + Offset, P.X + Offset, P.Y + Offset);
        Ends.Add(P.X, P.Y);
        From = P;
    }
    const TBand Band = Ends.Lit();
    double Farthest = 0;
    for (std::int32_t Y = 0; Y < Size; ++Y)
        for (std::int32_t X = 0; X < Size; ++X)
            if (Canvas.Pixel(X, Y) == BlackPixel)
                Farthest = std::max(Farthest, Outside(Band, Base, UX, UY, X - Offset, Y - Offset));
    return Farthest;
}

struct TEndsCase {
    const char* Name;
    TPoint Base;
    std::vector<TPoint> Points;
    double Degrees;  // the branch's direction
};

class EndsBand : public testing::TestWithParam<TEndsCase> {};

// Lines folding back and forth along a branch, nearly parallel bundles, lines across the
// branch, along the axes and the diagonals, and single steps: every lit pixel in the band.
TEST_P(EndsBand, HoldsEveryPixelTheLinesLight)
{
    const TEndsCase& Case = GetParam();
    const double Radians = Case.Degrees * 3.14159265358979323846 / 180;
    EXPECT_EQ(FarthestLitOutside(Case.Base, Case.Points, std::cos(Radians), std::sin(Radians)), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndsBand,
    testing::Values(TEndsCase{"folding_back_up", {0, 0}, {{2, -60}, {1, -10}, {3, -55}, {0, -20}}, -88},
                    TEndsCase{"folding_back_slanted", {5, 5}, {{30, -40}, {-4, 12}, {27, -38}, {2, 6}}, -58},
                    TEndsCase{"nearly_parallel", {0, 0}, {{1, -40}, {3, -79}, {6, -117}}, -89},
                    TEndsCase{"across_the_branch", {0, 0}, {{10, 0}, {10, 20}, {-7, 20}}, 90},
                    TEndsCase{"along_the_axes", {-3, 4}, {{40, 4}, {40, -30}, {-3, -30}}, 0},
                    TEndsCase{"diagonals", {0, 0}, {{30, 30}, {0, 60}, {-30, 30}}, 45},
                    TEndsCase{"single_steps", {0, 0}, {{1, 0}, {1, 1}, {0, 1}, {1, 2}}, 135},
                    TEndsCase{"a_point", {0, 0}, {{0, 0}}, 17},
                    TEndsCase{"backwards", {0, 0}, {{-50, 3}, {-1, 1}}, 0.5}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Random polylines in random directions, short and long.
TEST(EndsBand, HoldsEveryPixelOfRandomLines)
{
    std::mt19937_64 Rng(20261222);
    auto Pick = [&](std::int32_t Lo, std::int32_t Hi) { return std::uniform_int_distribution<std::int32_t>(Lo, Hi)(Rng); };
    for (int Trial = 0; Trial < 300; ++Trial) {
        const TPoint Base{Pick(-20, 20), Pick(-20, 20)};
        std::vector<TPoint> Points;
        const std::int32_t Reach = Pick(0, 1) == 0 ? 3 : 90;
        for (std::int32_t I = Pick(1, 6); I > 0; --I)
            Points.push_back({Pick(-Reach, Reach), Pick(-Reach, Reach)});
        const double Radians = std::uniform_real_distribution<double>(-3.2, 3.2)(Rng);
        ASSERT_EQ(FarthestLitOutside(Base, Points, std::cos(Radians), std::sin(Radians)), 0.0) << "trial " << Trial;
    }
}

// The half pixel is needed in full: a long flat line seen along itself lights, half way, a
// pixel whose centre lies a hair less than a half across from it, and so from the band of its
// two ends. A band widened by less than a half (by 0.4999, say) would lose it.
TEST(EndsBand, NeedsTheWholeHalfPixel)
{
    const TPoint Base{-50, 0};
    const double Length = std::sqrt(100.0 * 100.0 + 1.0), UX = 100 / Length, UY = 1 / Length;
    TEndsBand Ends(Base.X, Base.Y, UX, UY);
    Ends.Add(50, 1);
    figures::TRasterCanvas Canvas(128, 8);
    TRasterLines::Line(Canvas, Base.X + 64, Base.Y + 4, 50 + 64, 1 + 4);
    ASSERT_EQ(Canvas.Pixel(64, 4), BlackPixel);  // the exact half goes to the smaller y
    const double DX = 0 - Base.X, DY = 0 - Base.Y;
    const double Across = DY * UX - DX * UY;
    EXPECT_LT(Across, -0.4999);
    EXPECT_GE(Across, Ends.Lit().V0);
}

}  // namespace
