// What the tree walk's policy decides, from what its checks cost and saved: a check that pays
// runs at every ask, one that never pays runs seldom but is never given up for good, one that
// starts to pay is back at every ask soon after, and depths keep their own ledgers however deep.

#include "figures/TreePolicy.h"

#include "figures/Numerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using figures::TTreeCheck;
using figures::TTreePolicy;

TTreePolicy Policy()
{
    return TTreePolicy(figures::TTreeShortcuts::All(), 642, 473);
}

// Asks check C at Where Asks times; each time it runs it costs Cost and saves Saved. Returns
// how often it ran.
std::int64_t Runs(TTreePolicy& P, TTreeCheck C, std::int32_t Where, std::int64_t Asks, std::int64_t Cost,
                 std::int64_t Saved)
{
    std::int64_t Ran = 0;
    for (std::int64_t I = 0; I < Asks; ++I)
        if (P.Asks(C, Where)) {
            ++Ran;
            P.Paid(C, Where, Cost, Saved);
        }
    return Ran;
}

TEST(TreePolicy, ACheckThatSavesWhatItCostsRunsAtEveryAsk)
{
    TTreePolicy P = Policy();
    EXPECT_EQ(Runs(P, TTreeCheck::Black, 3, 10000, 5, 5), 10000);
    // One that saves at every try, but a little less than it costs, runs every other ask.
    EXPECT_EQ(Runs(P, TTreeCheck::Line, 3, 10000, 5, 4), 5000);
}

// Which of Asks asks run, each run costing Cost and saving what Saved gives for its number.
std::string Pattern(TTreePolicy& P, int Asks, std::int64_t Cost, std::int64_t (*Saved)(int))
{
    std::string Ran;
    int Run = 0;
    for (int I = 0; I < Asks; ++I) {
        const bool Asked = P.Asks(TTreeCheck::BoxLook, 0);
        Ran += Asked ? 'x' : '.';
        if (Asked)
            P.Paid(TTreeCheck::BoxLook, 0, Cost, Saved(Run++));
    }
    return Ran;
}

TEST(TreePolicy, ACheckBehindWaitsTwiceAsLongAfterATryThatSavesNothingAndHalfAsLongAfterOneThatSaves)
{
    TTreePolicy P = Policy();
    EXPECT_EQ(Pattern(P, 24, 1, [](int) -> std::int64_t { return 0; }), "x.x..x....x........x....");
    // Still behind, but saving: the wait of 16 halves to 8, then 4.
    TTreePolicy Q = Policy();
    const std::string Want = std::string("x.x..x....x........x................") + "x........" + "x....";
    EXPECT_EQ(Pattern(Q, static_cast<int>(Want.size()), 100, [](int Run) -> std::int64_t { return Run < 5 ? 0 : 1; }),
              Want);
}

TEST(TreePolicy, ACheckThatNeverPaysRunsSeldomButIsNeverGivenUp)
{
    TTreePolicy P = Policy();
    constexpr std::int64_t Asks = 1'000'000;
    const std::int64_t Ran = Runs(P, TTreeCheck::BoxLook, 1, Asks, 1, 0);
    // The waits double up to the longest: a few dozen runs, then one in MaxWait + 1 asks.
    EXPECT_LE(Ran, 11 + Asks / (TTreePolicy::MaxWait + 1) + 1);
    EXPECT_GE(Ran, Asks / (TTreePolicy::MaxWait + 1));
}

TEST(TreePolicy, ACheckThatStartsToPayIsBackAtEveryAskWithinTheLongestWait)
{
    TTreePolicy P = Policy();
    Runs(P, TTreeCheck::ArcBox, 2, 100'000, 1, 0);
    // From now on every run saves far more than all it has cost so far.
    const std::int64_t Asks = 10 * TTreePolicy::MaxWait;
    EXPECT_GE(Runs(P, TTreeCheck::ArcBox, 2, Asks, 1, 1'000'000), Asks - TTreePolicy::MaxWait);
}

TEST(TreePolicy, EachCheckAndDepthKeepsItsOwnLedgerAtAnyDepth)
{
    TTreePolicy P = Policy();
    // Nothing rests on a deepest Age: depths far past it have ledgers of their own.
    for (const std::int32_t Deep : {23, 24, 25, 40, 1000}) {
        Runs(P, TTreeCheck::Black, Deep, 1000, 1, 0);
        EXPECT_EQ(Runs(P, TTreeCheck::Black, Deep + 1, 1000, 1, 1), 1000) << Deep;
        EXPECT_EQ(Runs(P, TTreeCheck::BandLook, Deep, 1000, 1, 1), 1000) << Deep;
        EXPECT_LT(Runs(P, TTreeCheck::Black, Deep, 1000, 1, 0), 100) << Deep;
    }
}

TEST(TreePolicy, ASubtreeIsWorthItsLinesLongerOnesAsFarAsTheyRunInsideItsBox)
{
    const TTreePolicy P = Policy();
    // The last generation: its branch and two twigs; each generation more doubles and adds.
    EXPECT_EQ(P.Worth(0, 5, 0), 3);
    EXPECT_EQ(P.Worth(1, 5, 0), 7);
    EXPECT_EQ(P.Worth(2, -5, 0), 15);
    // Lines count for more the longer they are, but not past the box nor past the raster.
    EXPECT_EQ(P.Worth(0, 160, 1000), 3 * 11);
    EXPECT_EQ(P.Worth(0, -160, 32), 3 * 3);
    EXPECT_EQ(P.Worth(0, 1'000'000, 1'000'000), 3 * (1 + 642 / 16));
    EXPECT_EQ(P.LineWorth(1'000'000), 1 + 642 / 16);
    // However deep, the worth does not overflow.
    EXPECT_GT(P.Worth(1000, 1'000'000, 1'000'000), P.Worth(30, 1'000'000, 1'000'000));
    // Following a subtree ahead costs half a line for each of its lines.
    EXPECT_EQ(TTreePolicy::LookCost(2), 7);
}

TEST(TreePolicy, TheLookAtTheWholeAreaComesOnceInSoManyLines)
{
    TTreePolicy P = Policy();
    std::int64_t Looks = 0;
    for (int Line = 0; Line < 100 * TTreePolicy::AreaLines; ++Line)
        Looks += P.AsksArea() ? 1 : 0;
    EXPECT_EQ(Looks, 100);
    // Asked before three lines at a time, it comes once the lines since the last reach so many.
    TTreePolicy Q = Policy();
    std::int64_t Lines = 0;
    for (int Generation = 0; Generation < 10'000; ++Generation) {
        Lines += 3;
        if (Q.AsksArea(3)) {
            EXPECT_GE(Lines, TTreePolicy::AreaLines);
            EXPECT_LT(Lines, TTreePolicy::AreaLines + 3);
            Lines = 0;
        }
    }
}

// A plain last generation is one none of whose lines could be passed over: every end of its
// branch and twigs on the raster, every line shorter than a small one along both axes. Against
// branches and twigs along each axis both ways (those reach furthest) and a few directions off
// them, from every start on and round a small raster: plain exactly where all of them stay so.
TEST(TreePolicy, APlainLastGenerationIsOneWhoseLinesAllStayShortOnTheRaster)
{
    constexpr std::int32_t Width = 41, Height = 37;
    const figures::Extended Pi = 3.141592653589793238462643383279502884L;
    const figures::Extended Angles[] = {0, Pi / 2, Pi, 3 * Pi / 2, 0.3L, 2.5L, 4.0L, 5.9L};
    const auto Tip = [](std::int32_t X, std::int32_t NL, figures::Extended Cos) {
        return figures::RoundBoundedCoordinate(figures::Extended(X) + figures::Extended(NL) * Cos);
    };
    std::int64_t Plain = 0;
    for (std::int32_t NL = -TTreePolicy::SmallLine - 1; NL <= TTreePolicy::SmallLine + 1; ++NL)
        for (std::int32_t Y = -2; Y < Height + 2; ++Y)
            for (std::int32_t X = -2; X < Width + 2; ++X) {
                bool Stays = true;
                const auto Keeps = [&](std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
                    const bool On = X1 >= 0 && Y1 >= 0 && X2 >= 0 && Y2 >= 0 && X1 < Width && X2 < Width &&
                                    Y1 < Height && Y2 < Height;
                    Stays = Stays && On && std::abs(X2 - X1) < TTreePolicy::SmallLine &&
                            std::abs(Y2 - Y1) < TTreePolicy::SmallLine;
                };
                for (const figures::Extended Branch : Angles)
                    for (const figures::Extended Twig : Angles) {
                        const std::int32_t X2 = Tip(X, NL, std::cos(Branch)), Y2 = Tip(Y, NL, std::sin(Branch));
                        Keeps(X, Y, X2, Y2);
                        Keeps(X2, Y2, Tip(X2, NL, std::cos(Branch + Twig)), Tip(Y2, NL, std::sin(Branch + Twig)));
                    }
                const bool Says = TTreePolicy::Plain(NL, X, Y, Width, Height);
                ASSERT_EQ(Says, Stays) << "NL " << NL << " at (" << X << ", " << Y << ")";
                Plain += Says ? 1 : 0;
            }
    EXPECT_GT(Plain, 0);
}

// Which of Subtrees subtrees of DecidedBelow generations are walked with their checks ('x')
// or drawn plain ('.'); inside each walked one, the question whether a subtree can be passed
// over costs Cost and saves what Saved gives for the walked subtree's number, and its parts
// (the arcs' box and the look at what is black) save PartsSaved.
std::string Walked(TTreePolicy& P, int Subtrees, std::int64_t Cost, std::int64_t (*Saved)(int),
                   std::int64_t PartsSaved = 0)
{
    std::string Ran;
    int Run = 0;
    for (int I = 0; I < Subtrees; ++I) {
        const bool Walks = P.Walks(TTreePolicy::DecidedBelow);
        Ran += Walks ? 'x' : '.';
        if (Walks) {
            P.Paid(TTreeCheck::ArcBox, 3, 0, PartsSaved);
            P.Paid(TTreeCheck::Black, 3, 0, PartsSaved);
            P.Paid(TTreeCheck::PassOver, 3, Cost, Saved(Run++));
            P.Walked(TTreePolicy::DecidedBelow);
        }
    }
    return Ran;
}

TEST(TreePolicy, ASubtreeIsDrawnPlainWhereItsChecksSaveLessThanTheyAndTheAsksCost)
{
    const std::int64_t Asks = TTreePolicy::AskCost(TTreePolicy::DecidedBelow);
    ASSERT_GT(Asks, 0);
    // Checks that save what they cost and the asks as well: every subtree is walked with them.
    TTreePolicy P = Policy();
    static const std::int64_t Even = 10 + Asks;
    EXPECT_EQ(Walked(P, 100, 10, [](int) { return Even; }), std::string(100, 'x'));
    // Checks that never save: the waits double up to the longest, far shorter than a check's.
    TTreePolicy R = Policy();
    const std::string Want =
        std::string("x.x..x....x........x") + std::string(16, '.') + "x" + std::string(16, '.') + "x";
    EXPECT_EQ(Walked(R, static_cast<int>(Want.size()), 10, [](int) -> std::int64_t { return 0; }), Want);
    static_assert(TTreePolicy::MaxWalkWait == 16 && TTreePolicy::MaxWalkWait < TTreePolicy::MaxWait);
    // A hair less than they and the asks cost, at every try: the subtree costs its asks
    // whatever the checks find, so that is a try that saved nothing.
    TTreePolicy Q = Policy();
    EXPECT_EQ(Walked(Q, static_cast<int>(Want.size()), 10, [](int) { return Even - 1; }), Want);
    // A subtree passed over is what it saved once, however many parts of the question found
    // it could be.
    TTreePolicy U = Policy();
    EXPECT_EQ(Walked(U, static_cast<int>(Want.size()), 10, [](int) { return Even - 1; }, Even), Want);
    // Behind after five tries that saved nothing, then tries that save what they cost: the
    // wait halves after each, down to every other subtree, while the early cost is still owed.
    TTreePolicy T = Policy();
    const std::string Back =
        std::string("x.x..x....x........x") + std::string(16, '.') + "x" + std::string(8, '.') + "x....x..x.x.x.";
    EXPECT_EQ(Walked(T, static_cast<int>(Back.size()), 10, [](int Run) { return Run < 5 ? 0 : Even; }), Back);
    // What a check saves, and a repeat passed over, outside a walked subtree is not its.
    TTreePolicy S = Policy();
    S.Paid(TTreeCheck::Black, 8, 0, 1'000'000);
    S.PassedOver(8, 100);
    EXPECT_EQ(Walked(S, 4, 0, [](int) -> std::int64_t { return 0; }), "x.x.");
}

TEST(TreePolicy, ARepeatPassedOverInsideAWalkedSubtreeIsWhatItSaved)
{
    // Four generations of short lines are 63 lines, as much as the asks of six generations.
    ASSERT_EQ(TTreePolicy::AskCost(TTreePolicy::DecidedBelow), 63);
    const auto Pattern = [](std::int32_t Below) {
        TTreePolicy P = Policy();
        std::string Ran;
        for (int I = 0; I < 6; ++I) {
            const bool Walks = P.Walks(TTreePolicy::DecidedBelow);
            Ran += Walks ? 'x' : '.';
            if (Walks) {
                P.PassedOver(Below, 5);
                P.Walked(TTreePolicy::DecidedBelow);
            }
        }
        return Ran;
    };
    EXPECT_EQ(Pattern(4), "xxxxxx");
    EXPECT_EQ(Pattern(3), "x.x..x");  // less than the asks: as a try that saved nothing
}

TEST(TreePolicy, OnlySubtreesOfTheDecidedDepthAreDecidedAndNeverWhereEverySubtreeIsNoted)
{
    using figures::TTreeShortcut;
    using figures::TTreeShortcuts;
    const TTreePolicy P = Policy();
    EXPECT_TRUE(P.Decides(TTreePolicy::DecidedBelow));
    EXPECT_FALSE(P.Decides(TTreePolicy::DecidedBelow - 1));
    EXPECT_FALSE(P.Decides(TTreePolicy::DecidedBelow + 1));
    // With RND 0 or 1 every subtree is noted for its repeats and its shape, which a plain one
    // is not.
    EXPECT_FALSE(TTreePolicy(TTreeShortcuts::All(), 642, 473, 0).Decides(TTreePolicy::DecidedBelow));
    EXPECT_FALSE(TTreePolicy(TTreeShortcuts::All(), 642, 473, 1).Decides(TTreePolicy::DecidedBelow));
    const auto NoRepeats = TTreeShortcuts::All().Without(TTreeShortcut::SkipRepeats);
    EXPECT_FALSE(TTreePolicy(NoRepeats, 642, 473, 1).Decides(TTreePolicy::DecidedBelow));
    EXPECT_FALSE(TTreePolicy(TTreeShortcuts::All().Without(TTreeShortcut::StampShapes), 642, 473, 1)
                     .Decides(TTreePolicy::DecidedBelow));
    EXPECT_TRUE(TTreePolicy(NoRepeats.Without(TTreeShortcut::StampShapes), 642, 473, 1)
                    .Decides(TTreePolicy::DecidedBelow));
    // Nor without a raster to draw on.
    EXPECT_FALSE(TTreePolicy(TTreeShortcuts::All(), 0, 0).Decides(TTreePolicy::DecidedBelow));
    // The angle table alone asks nothing, so there is nothing to decide.
    const auto AngleTable = TTreeShortcuts::None().With(TTreeShortcut::CacheAngles);
    EXPECT_FALSE(TTreePolicy(AngleTable, 642, 473).Decides(TTreePolicy::DecidedBelow));
    EXPECT_TRUE(
        TTreePolicy(AngleTable.With(TTreeShortcut::SkipBlackLines), 642, 473).Decides(TTreePolicy::DecidedBelow));
}

TEST(TreePolicy, APlainSubtreesLinesCountTowardsTheLookAtTheWholeArea)
{
    TTreePolicy Fresh = Policy();
    EXPECT_FALSE(Fresh.AsksArea(0));
    TTreePolicy P = Policy();
    // Checks that never save: most subtrees are drawn plain, 255 lines each.
    std::int64_t Plain = 0;
    for (int I = 0; I < 1000; ++I) {
        if (P.Walks(TTreePolicy::DecidedBelow))
            P.Walked(TTreePolicy::DecidedBelow);
        else
            ++Plain;
    }
    EXPECT_GT(Plain, 900);
    EXPECT_TRUE(P.AsksArea(0));  // their lines alone make the look due
    EXPECT_FALSE(P.AsksArea(TTreePolicy::AreaLines - 1));
    EXPECT_TRUE(P.AsksArea(1));
}

TEST(TreePolicy, LedgersStayFarFromOverflowing)
{
    TTreePolicy P = Policy();
    // Huge savings, then huge costs: the check falls behind only once the costs have caught up.
    EXPECT_EQ(Runs(P, TTreeCheck::Black, 0, 1000, 1, std::int64_t{1} << 58), 1000);
    EXPECT_EQ(Runs(P, TTreeCheck::Black, 0, 100, std::int64_t{1} << 50, 0), 100);
    EXPECT_LT(Runs(P, TTreeCheck::Black, 0, 100'000, std::int64_t{1} << 58, 0), 100'000);
}

}  // namespace
