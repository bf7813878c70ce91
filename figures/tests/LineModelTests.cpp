// The line model against the raster that draws by it and against the brute-force statement of
// the pixel rule: the one-step rule, the pixel at every step, and the stripes that bound where
// a line may light.

#include "ReferenceLine.h"
#include "figures/LineModel.h"
#include "figures/Raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using TPixel = std::pair<std::int64_t, std::int64_t>;

// Draws one line on a fresh canvas with the pen it starts with and reads the whole buffer back as
// (X, Y) pairs. The set drops the drawing order, and pixels beyond the buffer cannot appear in it.
std::set<TPixel> Drawn(std::int32_t Width, std::int32_t Height, std::int32_t X0, std::int32_t Y0, std::int32_t X1,
                       std::int32_t Y1)
{
    figures::TRasterCanvas Raster(Width, Height);
    Raster.MoveTo(X0, Y0);
    Raster.LineTo(X1, Y1);
    std::set<TPixel> Lit;
    for (std::int32_t Y = 0; Y < Height; ++Y)
        for (std::int32_t X = 0; X < Width; ++X)
            if (Raster.Pixel(X, Y) == figures::BlackPixel)
                Lit.insert({X, Y});
    return Lit;
}

TEST(LineModel, TheOneStepRuleIsWhatTheRasterDraws)
{
    for (std::int32_t DX = -3; DX <= 3; ++DX)
        for (std::int32_t DY = -3; DY <= 3; ++DY) {
            // Starting at (4, 4) and moving at most 3 either way keeps both ends within 1..7 of
            // the 9 x 9 buffer, so clipping cannot hide a pixel.
            const std::set<TPixel> Lit = Drawn(9, 9, 4, 4, 4 + DX, 4 + DY);
            if (figures::IsEmptyLine(DX, DY)) {
                EXPECT_TRUE(Lit.empty()) << DX << ", " << DY;
            } else if (figures::IsAtMostOneStep(DX, DY)) {
                // A one-step line lights its start and leaves its end dark, so the start alone is
                // expected.
                EXPECT_EQ(Lit, (std::set<TPixel>{{4, 4}})) << DX << ", " << DY;
            } else {
                EXPECT_GE(Lit.size(), 2u) << DX << ", " << DY;
            }
        }
}

struct TRandomLine {
    std::int64_t Width, Height, X0, Y0, X1, Y1;
};

// Lines with ends inside, near and far outside small buffers of odd sizes.
std::vector<TRandomLine> RandomLines(int Count, std::uint32_t Seed)
{
    std::mt19937_64 Rng(Seed);
    std::uniform_int_distribution<std::int64_t> Size(1, 70);
    std::vector<TRandomLine> Lines;
    for (int I = 0; I < Count; ++I) {
        const std::int64_t W = Size(Rng), H = Size(Rng);
        // The reach goes round in threes: I = 0, 1, 2 give 5, 60 and 100000, so 300 lines hold 100
        // of each.
        const std::int64_t Reach = I % 3 == 0 ? 5 : I % 3 == 1 ? 60 : 100000;
        std::uniform_int_distribution<std::int64_t> X(-Reach, W + Reach), Y(-Reach, H + Reach);
        // A braced list is evaluated from left to right, which fixes the draws as X0, Y0, X1, Y1
        // and keeps the lines repeatable for a seed.
        Lines.push_back({W, H, X(Rng), Y(Rng), X(Rng), Y(Rng)});
    }
    return Lines;
}

TEST(LineModel, MinorAtIsThePixelOfEveryStep)
{
    for (const TRandomLine& L : RandomLines(300, 5)) {
        const bool Steep = std::llabs(L.Y1 - L.Y0) > std::llabs(L.X1 - L.X0);
        // U runs along the longer axis and V across it. An exact diagonal counts as flat because
        // the comparison above is strict; (0, 0)-(2, 5) is steep, so U goes from 0 to 5 and V from
        // 0 to 2.
        std::int64_t U0 = Steep ? L.Y0 : L.X0, V0 = Steep ? L.X0 : L.Y0, U1 = Steep ? L.Y1 : L.X1, V1 = Steep ? L.X1 : L.Y1;
        // U has the greater difference, so equal U values mean that both ends are the same point
        // and there is no major direction to model.
        if (U0 == U1)
            continue;
        const figures::TMajorLine Line = figures::TMajorLine::Between(U0, V0, U1, V1);
        const std::vector<bool> Lit = reference::LinePixels(L.Width, L.Height, L.X0, L.Y0, L.X1, L.Y1);
        for (std::int64_t Y = 0; Y < L.Height; ++Y)
            for (std::int64_t X = 0; X < L.Width; ++X)
                if (Lit[static_cast<std::size_t>(Y * L.Width + X)]) {
                    // The major coordinate goes in and the minor one must come out, both in buffer
                    // coordinates, so lines that start outside the buffer need no offset.
                    ASSERT_EQ(Line.MinorAt(Steep ? Y : X), Steep ? X : Y)
                        << "line (" << L.X0 << ", " << L.Y0 << ")-(" << L.X1 << ", " << L.Y1 << ") at " << X << ", " << Y;
                }
    }
}

// Every pixel the line lights lies in a stripe, between the stripe's least and most minor
// coordinates; the stripes follow each other along the line.
TEST(LineModel, SpanStripesHoldEveryPixelTheLineLights)
{
    for (const std::int64_t Size : {1, 3, 8, 64}) {
        // The seed moves with the stripe size (12, 14, 19, 75), so each size gets a different set
        // of lines.
        for (const TRandomLine& L : RandomLines(300, 11 + static_cast<std::uint32_t>(Size))) {
            const figures::TSpan Span(L.X0, L.Y0, L.X1, L.Y1, L.Width, L.Height);
            // First beyond Last is an empty range of steps, with nothing to cut into stripes.
            if (Span.First > Span.Last)
                continue;
            struct TStripe {
                std::int64_t From, To, Low, High;
            };
            std::vector<TStripe> Stripes;
            Span.Covered(Size, Span.First, Span.Last, [&](std::int64_t From, std::int64_t To, std::int64_t Low, std::int64_t High) {
                Stripes.push_back({From, To, Low, High});
                return true;
            });
            const std::vector<bool> Lit = reference::LinePixels(L.Width, L.Height, L.X0, L.Y0, L.X1, L.Y1);
            for (std::int64_t Y = 0; Y < L.Height; ++Y)
                for (std::int64_t X = 0; X < L.Width; ++X) {
                    if (!Lit[static_cast<std::size_t>(Y * L.Width + X)])
                        continue;
                    // Stripes are stated along the span's own major axis, so the pixel is turned
                    // to match before it is compared.
                    const std::int64_t U = Span.Steep ? Y : X, V = Span.Steep ? X : Y;
                    bool Held = false;
                    for (const TStripe& S : Stripes)
                        Held |= U >= S.From && U <= S.To && V >= S.Low && V <= S.High;
                    ASSERT_TRUE(Held) << "stripes of " << Size << ": line (" << L.X0 << ", " << L.Y0 << ")-(" << L.X1
                                      << ", " << L.Y1 << ") in " << L.Width << " x " << L.Height << " lights " << X
                                      << ", " << Y;
                }
            // Strictly greater, because the ends are inclusive: a stripe starting at the previous
            // To would hold that step twice.
            for (std::size_t I = 1; I < Stripes.size(); ++I)
                ASSERT_GT(Stripes[I].From, Stripes[I - 1].To);
        }
    }
}

}  // namespace
