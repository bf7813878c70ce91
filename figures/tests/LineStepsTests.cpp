#include "ReferenceLine.h"
#include "figures/LineSteps.h"
#include "figures/Raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t Pen = 0xFF000000u;
constexpr std::uint32_t Sentinel = 0x12345678u;

// The walk from both ends against the walk from the first pixel on, over random error states:
// the gain from flat to diagonal, errors anywhere in their range (at Threshold itself, the
// exact halves, and one above the bottom), rising and falling, both axes, every count up to a
// few dozen, odd and even.
TEST(LineSteps, FromBothEndsLightsThePixelsOfTheWalkFromTheFirst)
{
    constexpr std::int64_t Width = 64, Height = 64;
    std::mt19937_64 Rng(20261222);
    auto Pick = [&](std::int64_t Lo, std::int64_t Hi) { return std::uniform_int_distribution<std::int64_t>(Lo, Hi)(Rng); };
    for (int Trial = 0; Trial < 20000; ++Trial) {
        const std::int64_t DU = Pick(1, 40), DV = Pick(0, DU);
        const bool Rising = Pick(0, 1) == 1, Steep = Pick(0, 1) == 1;
        figures::TLineSteps Steps{};
        Steps.UStride = Steep ? Width : 1;
        Steps.VStep = (Steep ? 1 : Width) * (Rising ? 1 : -1);
        Steps.Gain = 2 * DV;
        Steps.Den = 2 * DU;
        Steps.Threshold = Rising ? 0 : -1;
        const std::int64_t Edge = Pick(0, 3);  // the top and bottom of the error's range, or anywhere
        Steps.E = Edge == 0 ? Steps.Threshold : Edge == 1 ? Steps.Threshold - Steps.Den + 1
                                                          : Steps.Threshold - Pick(0, Steps.Den - 1);
        Steps.Count = Pick(0, 45);
        // Start where the whole walk stays inside the buffer.
        const std::int64_t U = Pick(0, Width - 1 - Steps.Count), V = Rising ? Pick(0, 10) : Pick(53, 63);
        Steps.Index = Steep ? U * Width + V : V * Width + U;

        std::vector<std::uint32_t> Plain(Width * Height, Sentinel), Both(Width * Height, Sentinel);
        figures::WalkLine(Plain.data(), Steps, Pen);
        // The last pixel and its error, one plain step at a time.
        figures::TLineEnd Last{Steps.Index, Steps.E};
        for (std::int64_t K = 1; K < Steps.Count; ++K) {
            Last.E += Steps.Gain;
            if (Last.E > Steps.Threshold) {
                Last.E -= Steps.Den;
                Last.Index += Steps.VStep;
            }
            Last.Index += Steps.UStride;
        }
        figures::WalkLineFromBothEnds(Both.data(), Steps, Last, Pen);
        ASSERT_EQ(Plain, Both) << "DU " << DU << ", DV " << DV << ", E " << Steps.E << ", count " << Steps.Count
                               << (Rising ? ", rising" : ", falling") << (Steep ? ", steep" : ", flat");
    }
}

// Every line whose ends lie within two pixels of a small buffer, against the brute-force
// convention: every tie and exact half these lengths allow, every edge crossed and touched
// from either side, the one-step and zero-length lines.
struct TAllLinesCase {
    const char* Name;
    int Width, Height;
};

class AllLinesTest : public testing::TestWithParam<TAllLinesCase> {};

TEST_P(AllLinesTest, EveryLineNearTheBufferLightsThePixelsOfTheConvention)
{
    const TAllLinesCase& C = GetParam();
    constexpr int Margin = 3;
    figures::TRasterCanvas Canvas(C.Width, C.Height);
    for (int X0 = -Margin; X0 < C.Width + Margin; ++X0)
        for (int Y0 = -Margin; Y0 < C.Height + Margin; ++Y0)
            for (int X1 = -Margin; X1 < C.Width + Margin; ++X1)
                for (int Y1 = -Margin; Y1 < C.Height + Margin; ++Y1) {
                    Canvas.Reset(C.Width, C.Height, 0x123456);
                    Canvas.MoveTo(X0, Y0);
                    Canvas.LineTo(X1, Y1);
                    const std::vector<bool> Expected = reference::LinePixels(C.Width, C.Height, X0, Y0, X1, Y1);
                    for (int Y = 0; Y < C.Height; ++Y)
                        for (int X = 0; X < C.Width; ++X)
                            ASSERT_EQ(Canvas.Pixel(X, Y) == Pen, Expected[Y * C.Width + X])
                                << "line (" << X0 << ", " << Y0 << ")-(" << X1 << ", " << Y1 << ") at " << X << ", " << Y;
                }
}

INSTANTIATE_TEST_SUITE_P(Buffers, AllLinesTest,
                         testing::Values(TAllLinesCase{"wide", 9, 5}, TAllLinesCase{"tall", 3, 6},
                                         TAllLinesCase{"square", 5, 5}, TAllLinesCase{"one_pixel", 1, 1}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
