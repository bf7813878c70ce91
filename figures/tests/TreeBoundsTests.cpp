// The tree's bounds held to brute force: every subtree of a few generations, over a table of
// lengths, angles and RND, grown with every choice of its random lengths, must keep every
// point within its reach and every lit pixel within its band. The tables hold cases that lie
// a hair inside each bound, so that a bound made any tighter than its proof fails here.

#include "Subtrees.h"
#include "figures/Angles.h"
#include "figures/TreeBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using figures::Extended;
using figures::TSegment;

double Radians(std::int32_t Degrees)
{
    return static_cast<double>(Extended(Degrees) * Extended(figures::DegToRad));
}

TEST(Shrink, IsTheRecursionsRoundedFourFifths)
{
    std::vector<std::int64_t> Lengths;
    for (std::int64_t Len = -3000; Len <= 3000; ++Len)
        Lengths.push_back(Len);
    for (const std::int64_t Far : {figures::TreeLengthBound, figures::TreeShrunkBound + figures::TreeRndMax})
        for (std::int64_t D = -5; D <= 5; ++D) {
            Lengths.push_back(Far + D);
            Lengths.push_back(-Far + D);
        }
    for (const std::int64_t Len : Lengths)
        ASSERT_EQ(figures::Shrink(Len), figures::Round(Extended(Len) - Extended(Len) * figures::Fifth)) << "Len " << Len;
}

// A subtree in degrees, as the table gives it.
struct TShapeCase {
    const char* Name;
    std::int32_t X, Y, Len, AngleDegrees, Below, LeftDegrees, RightDegrees, RND;

    subtrees::TShape Shape() const
    {
        return {X, Y, Len, Radians(AngleDegrees), Below, Radians(LeftDegrees), Radians(RightDegrees), RND};
    }
};

std::ostream& operator<<(std::ostream& Out, const TShapeCase& C)
{
    return Out << C.Name << " (base " << C.X << ", " << C.Y << ", Len " << C.Len << ", angle " << C.AngleDegrees
               << ", below " << C.Below << ", turns " << C.LeftDegrees << "/" << C.RightDegrees << ", RND " << C.RND
               << ")";
}

// How far the subtree's points lie from its base, over every growth: along x and along y.
struct TExtent {
    std::int64_t X = 0, Y = 0;
};

TExtent TrueExtent(const subtrees::TShape& S)
{
    TExtent E;
    subtrees::ForEachGrowth(S, [&](const std::vector<TSegment>& Segments) {
        for (const TSegment& Seg : Segments)
            for (const auto& [PX, PY] : {std::pair{Seg.X1, Seg.Y1}, std::pair{Seg.X2, Seg.Y2}}) {
                E.X = std::max<std::int64_t>(E.X, std::abs(std::int64_t{PX} - S.X));
                E.Y = std::max<std::int64_t>(E.Y, std::abs(std::int64_t{PY} - S.Y));
            }
    });
    return E;
}

// The reach the walk works out for the subtree: both axes, and along an axis the narrower one
// where the subtree keeps near the other axis (as the walk asks for it, below a spread of a half).
struct TReaches {
    std::int64_t Both;
    std::optional<std::int64_t> AlongX, AlongY;
};

TReaches ReachesOf(const subtrees::TShape& S)
{
    figures::TAngles Angles(S.LeftAngle, S.RightAngle);
    const std::int32_t Node = Angles.Of(S.Angle);
    const auto [MostCos, MostSin] = Angles.Spread(Node, S.Below);
    const std::int64_t NL = figures::Shrink(S.Len);
    const figures::TGrowth Growth = figures::GrowthOf(S.RND);
    TReaches R{figures::Reach(NL, S.Below, Growth), {}, {}};
    if (MostCos < 0.5L)
        R.AlongX = figures::ReachAlong(NL, S.Below, Growth, MostCos);
    if (MostSin < 0.5L)
        R.AlongY = figures::ReachAlong(NL, S.Below, Growth, MostSin);
    return R;
}

class TreeReach : public testing::TestWithParam<TShapeCase> {};

TEST_P(TreeReach, HoldsEveryPointOfEveryGrowth)
{
    const subtrees::TShape S = GetParam().Shape();
    const TExtent E = TrueExtent(S);
    const TReaches R = ReachesOf(S);
    EXPECT_LE(E.X, R.Both);
    EXPECT_LE(E.Y, R.Both);
    if (R.AlongX) {
        EXPECT_LE(E.X, *R.AlongX) << "along x";
    }
    if (R.AlongY) {
        EXPECT_LE(E.Y, *R.AlongY) << "along y";
    }
}

// Straight trees reach exactly as far as the bound says, in the axis they follow; trees that
// keep within a few degrees of an axis move across it as far as the narrower reach allows.
const TShapeCase ReachCases[] = {
    {"straight_up_one_generation", 320, 480, 120, 270, 0, 0, 0, 0},
    {"straight_up_three_generations", 320, 480, 120, 270, 3, 0, 0, 0},
    {"straight_left_with_jitter", 0, 0, 40, 180, 2, 0, 0, 3},
    {"straight_right_all_jitter_settled", 5, -7, 3, 0, 3, 0, 0, 4},
    {"straight_down_negative_length", 0, 0, -50, 90, 2, 0, 0, 2},
    {"zero_length_grows_by_jitter", 0, 0, 0, 270, 3, 0, 0, 4},
    {"straight_at_the_settled_length", 0, 0, 17, 0, 3, 0, 0, 4},  // NL 14 = 4 (RND - 1) + 2 stays
    {"straight_growing_to_the_settled_length", 0, 0, 11, 0, 3, 0, 0, 4},  // NL 9 grows to 10 and stays
    {"nearly_up_twigs_apart", 10, 10, 120, 270, 1, 20, 20, 0},
    {"tilted_straight_moves_by_whole_ceilings", 0, 0, 10, 290, 2, 0, 0, 0},
    {"tilted_straight_long", 0, 0, 95, 290, 1, 0, 0, 2},
    {"tilted_other_way", 0, 0, 10, 250, 2, 0, 0, 0},
    {"nearly_flat_branches", 0, 0, 33, 10, 2, 5, 5, 2},
    {"nearly_flat_hanging", 0, 0, -33, 190, 2, 3, 4, 3},
    {"narrow_fan_short_lengths", 3, 4, 4, 275, 3, 7, 2, 2},
    {"turning_back_on_itself", 0, 0, 30, 270, 2, 180, 180, 2},
    {"turning_back_near_axis", 0, 0, 30, 88, 2, 181, 179, 2},
    {"wide_angles", 0, 0, 60, 270, 2, 40, 55, 3},
    {"huge_jitter", 0, 0, 100, 270, 1, 25, 25, 1000},
    {"huge_jitter_near_axis", 0, 0, 100, 268, 1, 1, 2, 1000},
    {"lengths_at_the_bound", 0, 0, figures::TreeHeightMax, 270, 1, 0, 0, figures::TreeRndMax},
    {"odd_angles", 0, 0, 77, 123, 2, 37, 301, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, TreeReach, testing::ValuesIn(ReachCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The table's own power: somewhere a true extent meets each bound exactly, so that a bound
// any tighter fails a case above.
TEST(TreeReachTable, MeetsEachBoundSomewhere)
{
    bool BothMet = false, AlongMet = false;
    for (const TShapeCase& C : ReachCases) {
        const subtrees::TShape S = C.Shape();
        const TExtent E = TrueExtent(S);
        const TReaches R = ReachesOf(S);
        BothMet |= E.X == R.Both || E.Y == R.Both;
        AlongMet |= (R.AlongX && E.X == *R.AlongX) || (R.AlongY && E.Y == *R.AlongY);
    }
    EXPECT_TRUE(BothMet);
    EXPECT_TRUE(AlongMet);
}

// The box the walk watches for the whole tree, against every growth of whole trees: it holds
// every end of every line, it lies the same reach from the root on all four sides, and the
// straight trees' last twigs end on its upper or lower edge, so that a box a row or a column
// smaller on any side fails here.
TEST(TreeReachBox, HoldsEveryEndOfTheWholeTreeAndMeetsItsEdge)
{
    struct TWhole {
        std::int32_t Age, Left, Right, RND, Height;
        bool MeetsTop, MeetsBottom;
    };
    const TWhole Trees[] = {{1, 0, 0, 0, 120, true, false},   {4, 0, 0, 0, 120, true, false},
                            {3, 0, 0, 3, 20, true, false},    {3, 0, 0, 0, -40, false, true},
                            {1, 25, 25, 0, 120, false, false}, {3, 90, 90, 2, 40, false, false},
                            {3, 180, 180, 0, 60, false, false}, {2, 40, 55, 10, 80, false, false}};
    for (const TWhole& T : Trees) {
        const figures::TTreeBox Box = figures::TreeReachBox(T.Height, T.Age, figures::GrowthOf(T.RND));
        const std::int64_t R = figures::TreeRootX - Box.Left;
        EXPECT_EQ(Box.Right - figures::TreeRootX, R);
        EXPECT_EQ(figures::TreeRootY - Box.Top, R);
        EXPECT_EQ(Box.Bottom - figures::TreeRootY, R);
        figures::TTreeBox Ends{figures::TreeRootX, figures::TreeRootY, figures::TreeRootX, figures::TreeRootY};
        const subtrees::TShape Whole{figures::TreeRootX, figures::TreeRootY, T.Height, figures::StartAngle, T.Age - 1,
                                     Radians(T.Left), Radians(T.Right), T.RND};
        subtrees::ForEachGrowth(Whole, [&](const std::vector<TSegment>& Segments) {
            for (const TSegment& Seg : Segments) {
                Ends.Add(Seg.X1, Seg.Y1);
                Ends.Add(Seg.X2, Seg.Y2);
            }
        });
        EXPECT_TRUE(Ends.Left >= Box.Left && Ends.Right <= Box.Right && Ends.Top >= Box.Top &&
                    Ends.Bottom <= Box.Bottom)
            << "Age " << T.Age << ", " << T.Left << "/" << T.Right << ", RND " << T.RND << ", Height " << T.Height;
        EXPECT_EQ(Ends.Top == Box.Top, T.MeetsTop) << "Age " << T.Age << ", Height " << T.Height;
        EXPECT_EQ(Ends.Bottom == Box.Bottom, T.MeetsBottom) << "Age " << T.Age << ", Height " << T.Height;
    }
}

// ReachAlong against its own promise, for spreads that put a move exactly on a half or on a
// whole number: a chain of generations, each as long as the jitter lets it be, each moving its
// tip by N Most from a whole-numbered base of either parity and rounding (a half goes to the
// even neighbour, so a base of the right parity moves by the ceiling), then the twig.
struct TAlongCase {
    const char* Name;
    std::int64_t NL;
    std::int32_t Below;
    std::int32_t RND;
    Extended Most;
};

std::ostream& operator<<(std::ostream& Out, const TAlongCase& C)
{
    return Out << C.Name << " (NL " << C.NL << ", below " << C.Below << ", RND " << C.RND << ", spread "
               << static_cast<double>(C.Most) << ")";
}

// The farthest a chain can move: every choice of lengths, every parity of every base.
std::int64_t FarthestMove(std::int64_t N, std::int32_t Generations, std::int64_t Jitter, Extended Most)
{
    // A move of N Most either way; by symmetry the one forwards.
    const Extended Ahead = Extended(N < 0 ? -N : N) * Most;
    std::int64_t Move = 0;
    for (const std::int64_t Base : {0, 1})
        Move = std::max<std::int64_t>(Move, figures::Round(Extended(Base) + Ahead) - Base);
    if (Generations == 0)
        return 2 * Move;  // the last branch and its twig, as long as it
    std::int64_t Rest = 0;
    for (std::int64_t R = 0; R <= Jitter; ++R)
        Rest = std::max(Rest, FarthestMove(figures::Shrink(N + R), Generations - 1, Jitter, Most));
    return Move + Rest;
}

class TreeReachAlong : public testing::TestWithParam<TAlongCase> {};

TEST_P(TreeReachAlong, HoldsTheFarthestMoveOfAnyChain)
{
    const TAlongCase& C = GetParam();
    const figures::TGrowth Growth = figures::GrowthOf(C.RND);
    EXPECT_GE(figures::ReachAlong(C.NL, C.Below, Growth, C.Most), FarthestMove(C.NL, C.Below, Growth.Jitter, C.Most));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeReachAlong,
    testing::Values(TAlongCase{"a_half_rounds_up_from_an_odd_base", 10, 0, 0, 0.25L},   // 2.5 moves 3
                    TAlongCase{"one_and_a_half", 4, 0, 0, 0.375L},                    // 1.5 moves 2
                    TAlongCase{"exactly_one", 4, 0, 0, 0.25L},                        // 1 moves 1
                    TAlongCase{"just_above_a_half", 1, 0, 0, 0.4999999L},             // 0.4999999 moves 0
                    TAlongCase{"a_half_from_a_single_step", 2, 0, 0, 0.25L},          // 0.5 moves 1
                    TAlongCase{"small_moves_add_up", 3, 3, 0, 0.25L},
                    TAlongCase{"halves_down_a_chain", 10, 2, 0, 0.25L},
                    TAlongCase{"jitter_lengthens_the_chain", 10, 2, 3, 0.25L},
                    TAlongCase{"settled_lengths", 2, 4, 3, 0.375L},
                    TAlongCase{"negative_length", -10, 1, 0, 0.25L},
                    TAlongCase{"nothing_across", 50, 3, 2, 0.0L},
                    TAlongCase{"long_branches", 1000, 1, 5, 0.3125L}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The band round a subtree that keeps to narrow arcs of directions holds every pixel it lights.
// The first cases were found by a search for the pixels that lie farthest outside the band
// before its widening by the half pixel of a line (about 0.39 of a pixel beyond it): a band
// widened by less than about 0.4 fails them.
struct TBandCase {
    const char* Name;
    double Angle;  // radians
    std::int32_t Len, Below, LeftDegrees, RightDegrees, RND;
    bool NeedsTheHalfPixel;
};

std::ostream& operator<<(std::ostream& Out, const TBandCase& C)
{
    return Out << C.Name << " (angle " << C.Angle << ", Len " << C.Len << ", below " << C.Below << ", turns "
               << C.LeftDegrees << "/" << C.RightDegrees << ", RND " << C.RND << ")";
}

class TreeBand : public testing::TestWithParam<TBandCase> {};

TEST_P(TreeBand, HoldsEveryPixelOfEveryGrowth)
{
    const TBandCase& C = GetParam();
    const subtrees::TShape S{0, 0, C.Len, C.Angle, C.Below, Radians(C.LeftDegrees), Radians(C.RightDegrees), C.RND};
    figures::TAngles Angles(S.LeftAngle, S.RightAngle);
    const std::int32_t Node = Angles.Of(S.Angle);
    const std::int32_t Sides = Angles.Sides(Node, S.Below);
    ASSERT_GE(Sides, 0) << "no band round this subtree";
    const auto UX = static_cast<double>(Angles[Node].Cos), UY = static_cast<double>(Angles[Node].Sin);
    figures::TBand Band;
    ASSERT_TRUE(figures::BandOf(figures::Shrink(S.Len), S.Below, figures::GrowthOf(S.RND), &Angles.Side(Sides), UX, UY,
                                1e9, Band));
    double Farthest = -1e9;  // how far a pixel lies outside the band narrowed by a half pixel
    subtrees::ForEachGrowth(S, [&](const std::vector<TSegment>& Segments) {
        for (const auto& [DX, DY] : subtrees::LitPixels(Segments, 0, 0)) {
            const double U = DX * UX + DY * UY, V = DY * UX - DX * UY;
            ASSERT_TRUE(U >= Band.U0 && U <= Band.U1 && V >= Band.V0 && V <= Band.V1)
                << "pixel (" << DX << ", " << DY << ") at " << U << " along, " << V << " across, outside "
                << Band.U0 << ".." << Band.U1 << " by " << Band.V0 << ".." << Band.V1;
            Farthest = std::max({Farthest, Band.U0 + 0.5 - U, U - (Band.U1 - 0.5), Band.V0 + 0.5 - V, V - (Band.V1 - 0.5)});
        }
    });
    if (C.NeedsTheHalfPixel) {
        EXPECT_GT(Farthest, 0.3) << "the case no longer needs the line's half pixel";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeBand,
    testing::Values(TBandCase{"found_up_left_rnd_4", 6.1784655520599268, 54, 3, 6, -1, 4, true},
                    TBandCase{"found_back_rnd_0", 3.246312408709453, 54, 1, -1, 4, 0, true},
                    TBandCase{"found_rnd_1", 1.2915436464758039, 48, 1, 6, -3, 1, true},
                    TBandCase{"found_three_generations", 3.0717794835100198, 44, 3, 1, -1, 4, true},
                    TBandCase{"found_rnd_3", 2.9845130209103035, 60, 1, -3, 1, 3, true},
                    TBandCase{"nearly_parallel_up", Radians(270), 20, 3, 359, 1, 10, false},
                    TBandCase{"nearly_parallel_short", Radians(270), 5, 3, 359, 1, 10, false},
                    TBandCase{"turning_back", Radians(270), 30, 2, 181, 179, 4, false},
                    TBandCase{"turning_back_hanging", Radians(90), -40, 2, 179, 181, 3, false},
                    TBandCase{"slanted_bundle", 0.7, 35, 3, 2, 3, 2, false},
                    TBandCase{"flat_bundle", Radians(180), 25, 3, 1, 1, 0, false},
                    // Long branches, whose arcs of a degree or two move their tips by pixels.
                    TBandCase{"long_fan", Radians(270), 1000, 2, 1, 1, 0, false},
                    TBandCase{"long_lopsided_fan", Radians(10), 1200, 1, 2, 0, 2, false},
                    TBandCase{"long_fan_turning_back", Radians(200), 900, 2, 181, 179, 1, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
