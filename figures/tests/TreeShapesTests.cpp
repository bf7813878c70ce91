#include "LiteralTree.h"
#include "RandomCases.h"
#include "TreeComparison.h"
#include "figures/Angles.h"
#include "figures/Raster.h"
#include "figures/Tree.h"
#include "figures/TreeBounds.h"
#include "figures/TreePolicy.h"
#include "figures/TreeShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <ostream>
#include <stop_token>
#include <vector>

namespace figures {

std::ostream& operator<<(std::ostream& Out, const TTreeFields& F);  // TreeTests.cpp

}  // namespace figures

namespace {

using figures::Extended;
using figures::TRasterCanvas;
using figures::TTreeFields;
using figures::TTreeShortcut;
using figures::TTreeShortcuts;

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 473;
constexpr std::uint32_t Black = figures::BlackPixel;

TTreeFields Fields(std::int32_t Age, std::int32_t LeftAngle, std::int32_t RightAngle, std::int32_t RND,
                   std::int32_t Height)
{
    return {Age, LeftAngle, RightAngle, RND, Height};
}

// Round(B + P) as the walk works out a tip from its base B, and B + Round(P) as a shape moved to B has it.
bool Moves(std::int64_t B, Extended P)
{
    return std::llrint(Extended(B) + P) == B + std::llrint(P);
}

// Whole numbers B with |B + P| <= Most: both signs next to the bound, and next to 0.
std::vector<std::int64_t> BasesUpTo(Extended P, std::int64_t Most)
{
    std::vector<std::int64_t> Bases;
    const auto Top = static_cast<std::int64_t>(std::floor(Extended(Most) - P));
    const auto Bottom = static_cast<std::int64_t>(std::ceil(-Extended(Most) - P));
    for (std::int64_t D = 0; D < 64; ++D)
        for (const std::int64_t B : {Top - D, Bottom + D, D, -D})
            if (std::fabs(Extended(B) + P) <= Extended(Most))
                Bases.push_back(B);
    return Bases;
}

// Where TranslatesExactly says yes, every base B within the bound moves the rounding with it;
// where it says no, a hair nearer a half, some base within the bound does not, so the bound
// cannot be loosened by the least step.
struct TTranslateCase {
    const char* Name;
    Extended P;
    std::int64_t Most;
    bool Moves;
};

class TreeShapesTranslate : public testing::TestWithParam<TTranslateCase> {};

TEST_P(TreeShapesTranslate, HoldsExactlyWhereTheBoundSays)
{
    const TTranslateCase& C = GetParam();
    ASSERT_EQ(figures::TranslatesExactly(C.P, C.Most), C.Moves);
    int Broken = 0;
    for (const std::int64_t B : BasesUpTo(C.P, C.Most))
        Broken += Moves(B, C.P) ? 0 : 1;
    if (C.Moves)
        EXPECT_EQ(Broken, 0);
    else
        EXPECT_GT(Broken, 0) << "no base within the bound breaks it: the bound is looser than it need be";
}

constexpr std::int64_t Most30 = (std::int64_t{1} << 30) - 1;  // sums below 2^30: moved at most 2^-35
constexpr std::int64_t Most10 = 1000;                         // below 2^10: at most 2^-55

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeShapesTranslate,
    testing::Values(
        TTranslateCase{"above_a_half_at_the_bound", 0.5L + 0x1p-35L, Most30, false},
        TTranslateCase{"above_a_half_a_hair_past_it", 0.5L + 0x1p-35L + 0x1p-62L, Most30, true},
        TTranslateCase{"below_a_half_at_the_bound", 0.5L - 0x1p-35L, Most30, false},
        TTranslateCase{"below_a_half_a_hair_past_it", 0.5L - 0x1p-35L - 0x1p-62L, Most30, true},
        TTranslateCase{"negative_at_the_bound", -1.5L - 0x1p-35L, Most30, false},
        TTranslateCase{"negative_a_hair_past_it", -1.5L - 0x1p-35L - 0x1p-60L, Most30, true},
        TTranslateCase{"small_tree_at_the_bound", 1.5L - 0x1p-55L, Most10, false},
        TTranslateCase{"small_tree_a_hair_past_it", 1.5L - 0x1p-55L - 0x1p-63L, Most10, true},
        // A length of 3 on a cosine of 120 degrees, as the start-up fields' 25-degree turns meet it.
        TTranslateCase{"third_of_a_turn", 3 * std::cos(Extended(figures::StartAngle) - 6 * Extended(25 * figures::DegToRad)),
                       Most10, true},
        TTranslateCase{"a_half_exactly", 2.5L, 10, false},
        TTranslateCase{"a_whole_number", -7.0L, Most30, true},
        TTranslateCase{"far_from_a_half", 123.3L, Most30, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Every point the tree's recursion works out, a tip before its rounding too, lies within
// TreeMost of the origin along each axis; a hanging tree straight down whose lengths never
// settle reaches it exactly, so a smaller bound fails.
struct TFarthest {
    std::int32_t Age;
    double Left, Right;
    Extended Most = 0;

    void Visit(Extended S) { Most = std::max(Most, std::fabs(S)); }
    void Draw(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len, double Angle)
    {
        const auto NL = static_cast<std::int32_t>(figures::Shrink(Len));
        ++Level;
        const auto Tip = [&](std::int32_t FromX, std::int32_t FromY, Extended A, std::int32_t& ToX, std::int32_t& ToY) {
            const Extended SX = Extended(FromX) + Extended(NL) * std::cos(A), SY = Extended(FromY) + Extended(NL) * std::sin(A);
            Visit(SX);
            Visit(SY);
            ToX = static_cast<std::int32_t>(std::llrint(SX));
            ToY = static_cast<std::int32_t>(std::llrint(SY));
        };
        std::int32_t X2, Y2, TX, TY;
        Tip(X, Y, Angle, X2, Y2);
        if (Level == Age) {
            Tip(X2, Y2, Extended(Angle) - Left, TX, TY);
            Tip(X2, Y2, Extended(Angle) + Right, TX, TY);
            return;
        }
        Draw(Level, X2, Y2, NL, static_cast<double>(Extended(Angle) - Left));
        Draw(Level, X2, Y2, NL, static_cast<double>(Extended(Angle) + Right));
    }
};

TEST(TreeShapes, EveryPointOfTheTreeLiesWithinTreeMost)
{
    struct {
        TTreeFields Tree;
        bool AtTheBound;
    } const Cases[] = {
        {Fields(10, 0, 0, 0, figures::TreeHeightMin), true},
        {Fields(10, 0, 0, 1, -1000), true},
        {Fields(12, 25, 25, 0, 120), false},
        {Fields(12, 120, 120, 1, 400), false},
        {Fields(12, 33, 17, 1, figures::TreeHeightMax), false},
        {Fields(14, 180, 180, 0, figures::TreeHeightMin), false},
    };
    for (const auto& C : Cases) {
        TFarthest Walk{C.Tree.Age, literal::Radians(C.Tree.LeftAngle), literal::Radians(C.Tree.RightAngle)};
        Walk.Visit(figures::TreeRootX);
        Walk.Visit(figures::TreeRootY);
        Walk.Draw(0, figures::TreeRootX, figures::TreeRootY, C.Tree.Height, figures::StartAngle);
        const std::int64_t Most = figures::TreeMost(C.Tree.Height, C.Tree.Age, figures::GrowthOf(C.Tree.RND));
        EXPECT_LE(Walk.Most, Extended(Most)) << C.Tree;
        if (C.AtTheBound) {
            EXPECT_EQ(Walk.Most, Extended(Most)) << C.Tree;
        }
    }
}

// The raster's line moved by a whole vector lights the same pixels moved, its run cut exactly at
// the edges: a small raster sees the part of a large one's line that falls on it.
TEST(TreeShapes, TheRastersLineMovesWithItsEnds)
{
    constexpr std::int32_t Small = 37, SmallRows = 23, Shift = 200, Large = 2 * Shift + Small;
    std::mt19937_64 Rng(20261225);
    const auto Coordinate = [&] { return std::uniform_int_distribution<std::int32_t>(-150, 190)(Rng); };
    for (int Case = 0; Case < 400; ++Case) {
        const std::int32_t X1 = Coordinate(), Y1 = Coordinate(), X2 = Coordinate(), Y2 = Coordinate();
        TRasterCanvas Part(Small, SmallRows), Whole(Large, Large);
        figures::DrawSegment(Part, X1, Y1, X2, Y2);
        figures::DrawSegment(Whole, X1 + Shift, Y1 + Shift, X2 + Shift, Y2 + Shift);
        for (std::int32_t Y = 0; Y < SmallRows; ++Y)
            for (std::int32_t X = 0; X < Small; ++X)
                ASSERT_EQ(Part.Pixel(X, Y), Whole.Pixel(X + Shift, Y + Shift))
                    << "(" << X1 << ", " << Y1 << ") to (" << X2 << ", " << Y2 << ") at (" << X << ", " << Y << ")";
    }
}

// A subtree's shape holds exactly the pixels the recursion lights drawing that subtree from
// any start, here two starts an odd vector apart.
struct TShapeCase {
    const char* Name;
    TTreeFields Tree;  // the angles and RND; Height is the subtree's Len, Age its Below
    std::int32_t Turns;  // the subtree's angle: the start angle turned right this many times
};

class TreeShapesShape : public testing::TestWithParam<TShapeCase> {};

TEST_P(TreeShapesShape, HoldsTheSubtreesPixels)
{
    const TShapeCase& C = GetParam();
    const double Left = literal::Radians(C.Tree.LeftAngle), Right = literal::Radians(C.Tree.RightAngle);
    double Angle = figures::StartAngle;
    for (int Turn = 0; Turn < C.Turns; ++Turn)
        Angle = static_cast<double>(Extended(Angle) + Right);
    const std::int32_t Below = C.Tree.Age, Len = C.Tree.Height;
    const std::int64_t Reach = figures::Reach(figures::Shrink(Len), Below, figures::GrowthOf(C.Tree.RND));
    const auto Side = static_cast<std::int32_t>(2 * Reach + 5);
    TRasterCanvas Target(Side, Side);
    figures::TTreePolicy Policy(TTreeShortcuts::All(), Side, Side);
    figures::TAngles Angles(Left, Right);
    const figures::TGrowth Growth = figures::GrowthOf(C.Tree.RND);
    figures::TTreeShapes Shapes(Angles, Growth, 2 * Side, Policy, Target);
    const figures::TTreeShape* Shape = Shapes.Shape(Len, Angles.Of(Angle), Below, {});
    ASSERT_NE(Shape, nullptr);
    for (const std::int32_t Offset : {0, 1, 3}) {
        const std::int32_t X0 = static_cast<std::int32_t>(Reach) + 2 + Offset % 2, Y0 = static_cast<std::int32_t>(Reach) + 2 - Offset / 2;
        TRasterCanvas Drawn(Side, Side);
        figures::TRandom Random;
        literal::DrawSubtree(Drawn, Random, C.Tree.RND, Left, Right, X0, Y0, Len, Angle, Below);
        std::int64_t Lit = 0;
        for (std::int32_t Y = 0; Y < Side; ++Y)
            for (std::int32_t X = 0; X < Side; ++X) {
                const bool IsBlack = Drawn.Pixel(X, Y) == Black;
                Lit += IsBlack ? 1 : 0;
                ASSERT_EQ(Shape->Lit(X - X0, Y - Y0), IsBlack) << "at (" << X << ", " << Y << "), start (" << X0 << ", " << Y0 << ")";
            }
        EXPECT_EQ(Lit, Shape->Pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeShapesShape,
    testing::Values(TShapeCase{"last_generation", Fields(0, 25, 25, 0, 96), 0},
                    TShapeCase{"start_up_subtree", Fields(8, 25, 25, 0, 40), 3},
                    TShapeCase{"thirds_of_a_turn_near_halves", Fields(9, 30, 30, 0, 11), 2},
                    TShapeCase{"sixty_degrees_rnd_1", Fields(7, 60, 60, 1, 33), 1},
                    TShapeCase{"turning_back", Fields(8, 180, 180, 1, 30), 1},
                    TShapeCase{"lopsided", Fields(9, 17, 41, 0, 25), 5},
                    TShapeCase{"hanging", Fields(8, 25, 25, 0, -50), 0},
                    TShapeCase{"empty_lines", Fields(6, 25, 25, 0, 0), 0},
                    TShapeCase{"one_pixel_lines", Fields(10, 45, 45, 1, 1), 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A shape too large for the bounds on memory is not made; the walk then draws the subtree.
TEST(TreeShapes, NoShapeOutgrowsTheMemoryBounds)
{
    TRasterCanvas Target(64, 64);
    figures::TTreePolicy Policy(TTreeShortcuts::All(), 64, 64);
    figures::TAngles Angles(literal::Radians(25), literal::Radians(25));
    const figures::TGrowth Growth = figures::GrowthOf(0);
    figures::TTreeShapes Shapes(Angles, Growth, figures::TreeMost(figures::TreeHeightMax, 24, Growth), Policy, Target);
    // A box of 4096 x 4096 pixels and more.
    EXPECT_EQ(Shapes.Shape(2600, Angles.Of(figures::StartAngle), 0, {}), nullptr);
    EXPECT_EQ(Shapes.Shape(figures::TreeHeightMax, Angles.Of(figures::StartAngle), 10, {}), nullptr);
    // Many shapes, each within the bound, up to the bound on all of them.
    for (std::int32_t Len = 400; Len < 740; ++Len)
        Shapes.Shape(Len, Angles.Of(figures::StartAngle), 3, {});
    EXPECT_LE(Shapes.Words(), figures::TTreeShapes::MaxWords);
    EXPECT_GT(Shapes.Words(), figures::TTreeShapes::MaxWords - figures::TTreeShapes::MaxShapeWords);
}

// A stop is answered while shapes are made: none is made, and nothing is stamped.
TEST(TreeShapes, AStopLeavesNoShape)
{
    TRasterCanvas Target(642, 473);
    figures::TTreePolicy Policy(TTreeShortcuts::All(), 642, 473);
    figures::TAngles Angles(literal::Radians(25), literal::Radians(25));
    const figures::TGrowth Growth = figures::GrowthOf(0);
    figures::TTreeShapes Shapes(Angles, Growth, figures::TreeMost(120, 16, Growth), Policy, Target);
    std::stop_source Stop;
    Stop.request_stop();
    const std::int32_t Start = Angles.Of(figures::StartAngle);
    EXPECT_EQ(Shapes.Shape(120, Start, 15, Stop.get_token()), nullptr);
    EXPECT_FALSE(Shapes.Stamp(320, 480, 120, Start, 15, Stop.get_token()));
    EXPECT_FALSE(Shapes.Stamp(320, 480, 120, Start, 15, Stop.get_token()));
    EXPECT_EQ(Shapes.Words(), 0);
    EXPECT_NE(Shapes.Shape(120, Start, 15, {}), nullptr);
}

// The walk with the shapes against the plain recursion: the same pixels, pen and random seed,
// with all shortcuts, with the shapes alone on the angle table, and with the skip of what lies
// outside beside them, on fields with RND 0 or 1.
struct TWalkCase {
    const char* Name;
    TTreeFields Tree;
    std::int32_t Width = AreaWidth, Height = AreaHeight;
    bool Framed = true;
};

void PrintTo(const TWalkCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TreeShapesWalk : public testing::TestWithParam<TWalkCase> {};

TEST_P(TreeShapesWalk, MatchesTheRecursion)
{
    const TWalkCase& C = GetParam();
    const treecomparison::TRecursion Recursion(C.Tree, C.Width, C.Height, C.Framed ? C.Width : 0,
                                               C.Framed ? C.Height : 0, 2);
    const TTreeShortcuts Alone = TTreeShortcuts::None().With(TTreeShortcut::CacheAngles).With(TTreeShortcut::StampShapes);
    EXPECT_TRUE(Recursion.WalkMatches(TTreeShortcuts::All())) << "all shortcuts";
    EXPECT_TRUE(Recursion.WalkMatches(Alone)) << "the shapes alone";
    EXPECT_TRUE(Recursion.WalkMatches(Alone.With(TTreeShortcut::SkipOutside))) << "the shapes and SkipOutside";
}

constexpr std::int32_t HeightMax = figures::TreeHeightMax, HeightMin = figures::TreeHeightMin;
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeShapesWalk,
    testing::Values(
        TWalkCase{"start_up_fields_age_16", Fields(16, 25, 25, 0, 120)},
        TWalkCase{"start_up_fields_rnd_1", Fields(17, 25, 25, 1, 120)},
        TWalkCase{"start_up_fields_clipped_small", Fields(17, 25, 25, 0, 120), 100, 80},
        TWalkCase{"start_up_fields_clipped_at_the_root", Fields(16, 25, 25, 0, 120), 642, 400},
        TWalkCase{"start_up_fields_unframed_corner", Fields(16, 25, 25, 0, 120), 333, 401, false},
        TWalkCase{"start_up_fields_unframed_at_the_root", Fields(15, 25, 25, 1, 120), 320, 480, false},
        TWalkCase{"start_up_fields_one_pixel", Fields(15, 25, 25, 0, 120), 1, 1},
        TWalkCase{"thirds_of_a_turn_near_halves", Fields(16, 30, 30, 0, 120)},
        TWalkCase{"sixty_degrees_rnd_1", Fields(15, 60, 60, 1, 200)},
        TWalkCase{"wide_rnd_1_tall", Fields(15, 120, 120, 1, 400)},
        TWalkCase{"right_angles", Fields(15, 90, 90, 0, 300)},
        TWalkCase{"lopsided", Fields(16, 17, 41, 0, 150)},
        TWalkCase{"large_shapes", Fields(13, 45, 45, 0, 1000), 1300, 1000},
        TWalkCase{"hanging", Fields(16, 25, 25, 1, -120), 642, 1000},
        TWalkCase{"hanging_unframed", Fields(15, 30, 20, 0, -200), 500, 900, false},
        TWalkCase{"nearly_parallel", Fields(16, 359, 1, 0, 120)},
        TWalkCase{"straight_up", Fields(16, 0, 0, 1, 120)},
        TWalkCase{"flipping", Fields(15, 180, 180, 0, 120)},
        TWalkCase{"huge_angles", Fields(14, Int32Max, -Int32Max, 1, 120)},
        TWalkCase{"huge_lengths", Fields(12, 25, 25, 0, HeightMax)},
        TWalkCase{"huge_lengths_hanging", Fields(12, 33, 17, 1, HeightMin)},
        TWalkCase{"long_lengths_settling", Fields(14, 25, 25, 0, 5000), 1300, 1000}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The same on random fields with RND 0 or 1 and random areas, from a fixed seed, in groups that
// run side by side; see RandomCases.h for more cases or other seeds.
class TreeShapesRandom : public testing::TestWithParam<int> {};

TEST_P(TreeShapesRandom, MatchesTheRecursionOnRandomFieldsAndAreas)
{
    const std::uint64_t Seed = randomcases::Seed(20261225) + static_cast<std::uint64_t>(GetParam());
    const int Cases = randomcases::Count(60);
    std::mt19937_64 Rng(Seed);
    const auto Int = [&](std::int64_t Lo, std::int64_t Hi) {
        return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(Lo, Hi)(Rng));
    };
    const auto Angle = [&]() -> std::int32_t {
        switch (Int(0, 3)) {
        case 0: return Int(std::numeric_limits<std::int32_t>::min(), Int32Max);
        case 1: return 30 * Int(-12, 12);
        case 2: return 180 + Int(-3, 3);
        default: return Int(-60, 60);
        }
    };
    const TTreeShortcuts Alone = TTreeShortcuts::None().With(TTreeShortcut::CacheAngles).With(TTreeShortcut::StampShapes);
    for (int Case = 0; Case < Cases; ++Case) {
        TTreeFields Tree;
        Tree.Age = Int(3, 13);
        Tree.LeftAngle = Angle();
        Tree.RightAngle = Int(0, 2) == 0 ? Tree.LeftAngle : Angle();
        Tree.RND = Int(0, 1);
        const std::int32_t Heights[] = {Int(-5, 5), Int(-300, 300), Int(-3000, 3000), Int(HeightMin, HeightMax)};
        Tree.Height = Heights[Int(0, 3)];
        const std::int32_t Width = Int(0, 2) == 0 ? Int(0, 12) : Int(0, 1000);
        const std::int32_t Height = Int(0, 2) == 0 ? Int(0, 12) : Int(0, 800);
        const bool Framed = Int(0, 3) != 0;
        const treecomparison::TRecursion Recursion(Tree, Width, Height, Framed ? Width : 0, Framed ? Height : 0, 2);
        for (const TTreeShortcuts Shortcuts : {TTreeShortcuts::All(), Alone})
            ASSERT_TRUE(Recursion.WalkMatches(Shortcuts))
                << "case " << Case << " of seed " << Seed << ": " << Tree << " on " << Width << " x " << Height
                << (Shortcuts == Alone ? ", the shapes alone" : ", all shortcuts");
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, TreeShapesRandom, testing::Range(0, 8));

}  // namespace
