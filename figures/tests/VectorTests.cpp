#include "figures/Random.h"
#include "figures/SegmentLog.h"
#include "figures/Tree.h"
#include "figures/Vector.h"
#include "LiteralDragon.h"
#include "LiteralSierpinski.h"
#include "LiteralTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <stop_token>
#include <string>
#include <tuple>
#include <vector>

// The vector figure against the plain recursions: its paths hold each distinct segment of the
// figure once, and the refusal names the deepest Age that fits.

namespace {

using figures::TPage;
using figures::TVectorFigure;
using figures::TVectorOutcome;
using figures::TVectorRequest;

// A segment whichever way round it is drawn.
using TUndirected = std::tuple<double, double, double, double>;

TUndirected Undirected(double X1, double Y1, double X2, double Y2)
{
    if (std::tie(X2, Y2) < std::tie(X1, Y1))
        return {X2, Y2, X1, Y1};
    return {X1, Y1, X2, Y2};
}

// What the figure must hold of the recursion's segments: each once, none of length zero, none
// whose pen could reach no pixel of a Width x Height area.
class TDistinct {
public:
    TDistinct(std::int32_t Width, std::int32_t Height) : FWidth(Width), FHeight(Height) {}

    void Add(double X1, double Y1, double X2, double Y2)
    {
        if (X1 == X2 && Y1 == Y2)
            return;
        if (std::max(X1, X2) < -1 || std::min(X1, X2) > FWidth || std::max(Y1, Y2) < -1 || std::min(Y1, Y2) > FHeight)
            return;
        FSegments.insert(Undirected(X1, Y1, X2, Y2));
    }
    void Add(const std::vector<figures::TSegment>& Segments)
    {
        for (const figures::TSegment& S : Segments)
            Add(S.X1, S.Y1, S.X2, S.Y2);
    }

    const std::set<TUndirected>& Segments() const { return FSegments; }

private:
    std::int32_t FWidth, FHeight;
    std::set<TUndirected> FSegments;
};

// The dragon's drawn segments as the recursion computes them, unrounded.
void DragonSegments(std::int32_t Age, std::int32_t Level, double X1, double Y1, double X2, double Y2, double Angle,
                    TDistinct& Out)
{
    Level = Level + 1;
    if (Level == Age) {
        Out.Add(X1, Y1, X2, Y2);
        return;
    }
    const literal::TDragonStep S = literal::DragonStep(X1, Y1, X2, Y2, Angle);
    DragonSegments(Age, Level, X1, Y1, S.Px, S.Py, S.LeftAngle, Out);
    DragonSegments(Age, Level, X2, Y2, S.Px, S.Py, S.RightAngle, Out);
}

// The distinct segments of the request's figure, from the plain recursion.
std::set<TUndirected> Expected(const TVectorRequest& Request)
{
    TDistinct Distinct(Request.Width, Request.Height);
    const std::int32_t Age = Request.Fields.Age;
    switch (Request.Page) {
    case TPage::Sierpinski: {
        figures::TSegmentLog Log;
        if (Age > 0)
            literal::DrawSierpinski(Log, Age);
        Distinct.Add(Log.Segments());
        break;
    }
    case TPage::Tree: {
        figures::TSegmentLog Log;
        figures::TRandom Random = Request.TreeStart.Random;
        literal::RunTree(Log, Request.Width, Request.Height, Request.Fields, Random);
        Distinct.Add(Log.Segments());
        break;
    }
    case TPage::Dragon:
        if (Age > 0)
            DragonSegments(Age, 0, 145, 160, 560, 160, 0, Distinct);
        break;
    }
    return Distinct.Segments();
}

// The figure's segments, each path's points taken in pairs; fails on a path of one point.
std::vector<TUndirected> SegmentsOf(const TVectorFigure& Figure)
{
    std::vector<TUndirected> Segments;
    std::size_t Start = 0;
    for (const std::size_t End : Figure.PathEnds) {
        EXPECT_GE(End, Start + 2) << "a path of fewer than two points";
        for (std::size_t I = Start + 1; I < End; ++I) {
            const figures::TVectorPoint &P = Figure.Points[I - 1], &Q = Figure.Points[I];
            Segments.push_back(Undirected(P.X, P.Y, Q.X, Q.Y));
        }
        Start = End;
    }
    EXPECT_EQ(Start, Figure.Points.size());
    return Segments;
}

TVectorRequest Request(TPage Page, std::int32_t Age, std::int32_t Width = 642, std::int32_t Height = 480)
{
    TVectorRequest R;
    R.Page = Page;
    R.Fields.Age = Age;
    R.Width = Width;
    R.Height = Height;
    return R;
}

TVectorRequest TreeRequest(figures::TTreeFields Fields, std::int32_t Press = 1, std::int32_t Width = 642,
                           std::int32_t Height = 473)
{
    TVectorRequest R = Request(TPage::Tree, Fields.Age, Width, Height);
    R.Fields = Fields;
    // The sequence where the Press-th press of these fields starts.
    R.TreeStart.Random.Skip(figures::NumbersOfTree(Fields) * static_cast<std::uint64_t>(Press - 1));
    return R;
}

std::string Describe(const TVectorRequest& R)
{
    const figures::TTreeFields& F = R.Fields;
    return "page " + std::to_string(static_cast<int>(R.Page)) + " Age " + std::to_string(F.Age) + " " +
           std::to_string(F.LeftAngle) + "/" + std::to_string(F.RightAngle) + " RND " + std::to_string(F.RND) +
           " Height " + std::to_string(F.Height) + " seed " + std::to_string(R.TreeStart.Random.Seed()) + " area " +
           std::to_string(R.Width) + "x" + std::to_string(R.Height);
}

TEST(VectorFigure, HoldsEveryDistinctSegmentOfTheRecursionOnce)
{
    std::vector<TVectorRequest> Cases = {
        Request(TPage::Sierpinski, 1),
        Request(TPage::Sierpinski, 2),
        Request(TPage::Sierpinski, 6),
        Request(TPage::Sierpinski, 11),  // drawn from its settled levels
        Request(TPage::Sierpinski, 9, 200, 150),
        Request(TPage::Sierpinski, 0),
        Request(TPage::Dragon, 1),
        Request(TPage::Dragon, 2),
        Request(TPage::Dragon, 7),
        Request(TPage::Dragon, 16),
        Request(TPage::Dragon, 12, 300, 200),
        Request(TPage::Dragon, -3),
    };
    for (const auto& [Fields, Press, Width, Height] :
         std::vector<std::tuple<figures::TTreeFields, std::int32_t, std::int32_t, std::int32_t>>{
             {{1, 25, 25, 0, 120}, 1, 642, 473},
             {{2, 25, 25, 0, 120}, 1, 642, 473},
             {{9, 25, 25, 10, 120}, 3, 642, 473},       // a press after two others
             {{10, 0, 0, 0, 120}, 1, 642, 473},         // one straight line drawn over and over
             {{11, 90, 90, 0, 100}, 1, 642, 473},       // branches on a lattice, many drawn twice
             {{12, 180, 180, 3, 130}, 2, 642, 473},     // folding back onto themselves
             {{8, 30, 50, 40, 4000}, 1, 642, 473},      // mostly far beyond the area
             {{10, 20, 35, 7, 150}, 1, 160, 120},       // a small area
             {{6, 25, 25, 0, 0}, 1, 642, 473},          // every segment of length zero
             {{5, 25, 25, -1, 120}, 1, 642, 473},       // a negative RND only clears
         })
        Cases.push_back(TreeRequest(Fields, Press, Width, Height));

    for (const TVectorRequest& R : Cases) {
        SCOPED_TRACE(Describe(R));
        const TVectorOutcome Outcome = figures::MakeVectorFigure(R);
        ASSERT_EQ(Outcome.Kind, TVectorOutcome::TKind::Made);
        const TVectorFigure& Figure = Outcome.Figure;
        EXPECT_EQ(Figure.Width, R.Width);
        EXPECT_EQ(Figure.Height, R.Height);
        const std::vector<TUndirected> Segments = SegmentsOf(Figure);
        const std::set<TUndirected> Distinct(Segments.begin(), Segments.end());
        EXPECT_EQ(Distinct.size(), Segments.size()) << "a segment written twice";
        EXPECT_EQ(Distinct, Expected(R));
        EXPECT_EQ(Figure.Segments(), Segments.size());

        // The characters counted are those of the points written out.
        std::uint64_t Bytes = 0;
        char Text[figures::VectorNumberRoom];
        for (const figures::TVectorPoint& P : Figure.Points)
            Bytes += figures::WriteCoordinate(P.X, Text) + figures::WriteCoordinate(P.Y, Text) + 2;
        EXPECT_EQ(Figure.Bytes, Bytes);
    }
}

// The dragon's walk passes over sub-curves far beyond the area; areas whose edges lie a hair
// from the curve's own extremes, on either side, keep every segment the recursion has there.
TEST(VectorFigure, TheDragonsPassingOverLosesNothing)
{
    const std::int32_t Age = 13;
    const std::set<TUndirected> All = Expected(Request(TPage::Dragon, Age, 100000, 100000));
    double MaxX = 0, MaxY = 0;
    for (const auto& [X1, Y1, X2, Y2] : All) {
        MaxX = std::max({MaxX, X1, X2});
        MaxY = std::max({MaxY, Y1, Y2});
    }
    for (const double Edge : {-3.0, -2.0, -1.0, 0.0, 1.0}) {
        const auto Width = static_cast<std::int32_t>(std::floor(MaxX + Edge));
        const auto Height = static_cast<std::int32_t>(std::floor(MaxY + Edge));
        for (const auto& [W, H] : {std::pair{Width, 1000}, std::pair{1000, Height}, std::pair{Width / 3, Height / 5}}) {
            const TVectorRequest R = Request(TPage::Dragon, Age, W, H);
            SCOPED_TRACE(Describe(R));
            const std::vector<TUndirected> Segments = SegmentsOf(figures::MakeVectorFigure(R).Figure);
            EXPECT_EQ(std::set<TUndirected>(Segments.begin(), Segments.end()), Expected(R));
        }
    }
}

// The deepest dragon is walked only where it is near the area: on one that it misses (its
// corner at the top left is clear of the curve) it has no lines at all, and on one that holds
// its first corner its lines soon pass the limit.
TEST(VectorFigure, TheDeepestDragonIsWalkedOnlyNearTheArea)
{
    const TVectorOutcome Missed = figures::MakeVectorFigure(Request(TPage::Dragon, figures::DragonAgeMax, 4, 3));
    ASSERT_EQ(Missed.Kind, TVectorOutcome::TKind::Made);
    EXPECT_TRUE(Missed.Figure.Points.empty());
    const TVectorOutcome Corner = figures::MakeVectorFigure(Request(TPage::Dragon, 40, 150, 165));
    ASSERT_EQ(Corner.Kind, TVectorOutcome::TKind::TooLarge);
    EXPECT_GT(Corner.DeepestAge, 20);
}

TEST(VectorFigure, KeepsTheCommandsRectangles)
{
    using figures::TVectorRectangle;
    EXPECT_EQ(figures::MakeVectorFigure(Request(TPage::Sierpinski, 3, 300, 200)).Figure.Rectangles,
              (std::vector<TVectorRectangle>{{0, 0, 300, 200}, {0, 0, 640, 480}}));
    EXPECT_EQ(figures::MakeVectorFigure(Request(TPage::Dragon, 0, 300, 200)).Figure.Rectangles,
              (std::vector<TVectorRectangle>{{0, 0, 300, 200}}));
    EXPECT_EQ(figures::MakeVectorFigure(TreeRequest({3, 25, 25, 0, 120})).Figure.Rectangles,
              (std::vector<TVectorRectangle>{{0, 0, 642, 473}}));
}

// The dragon is one line: its corners in the curve's order make one path from (145, 160) to
// (560, 160), every corner the recursion's double.
TEST(VectorFigure, TheDragonIsOnePath)
{
    for (const std::int32_t Age : {1, 2, 5, 15}) {
        const TVectorFigure Figure = figures::MakeVectorFigure(Request(TPage::Dragon, Age)).Figure;
        ASSERT_EQ(Figure.PathEnds.size(), 1u) << Age;
        ASSERT_EQ(Figure.Points.size(), (std::size_t{1} << (Age - 1)) + 1) << Age;
        EXPECT_EQ(Figure.Points.front(), (figures::TVectorPoint{145, 160}));
        EXPECT_EQ(Figure.Points.back(), (figures::TVectorPoint{560, 160}));
    }
    const TVectorFigure Two = figures::MakeVectorFigure(Request(TPage::Dragon, 2)).Figure;
    EXPECT_EQ(Two.Points[1], (figures::TVectorPoint{352.5, 367.5}));
}

TEST(VectorFigure, TooLargeNamesTheDeepestAgeThatFits)
{
    // Each figure's own size as the limit: it fits exactly, the next Age does not, and one
    // character less leaves it out too.
    for (const TVectorRequest& Base :
         {Request(TPage::Dragon, 9), TreeRequest({7, 25, 25, 10, 120}, 2), TreeRequest({8, 40, 20, 0, 120})}) {
        SCOPED_TRACE(Describe(Base));
        const std::uint64_t Limit = figures::MakeVectorFigure(Base).Figure.Bytes;
        EXPECT_EQ(figures::MakeVectorFigure(Base, Limit).Kind, TVectorOutcome::TKind::Made);
        TVectorRequest Deeper = Base;
        Deeper.Fields.Age += 1;
        const TVectorOutcome Refused = figures::MakeVectorFigure(Deeper, Limit);
        EXPECT_EQ(Refused.Kind, TVectorOutcome::TKind::TooLarge);
        EXPECT_EQ(Refused.DeepestAge, Base.Fields.Age);
        EXPECT_TRUE(Refused.Figure.Points.empty());
        const TVectorOutcome Short = figures::MakeVectorFigure(Base, Limit - 1);
        EXPECT_EQ(Short.Kind, TVectorOutcome::TKind::TooLarge);
        EXPECT_EQ(Short.DeepestAge, Base.Fields.Age - 1);
    }
    // Nothing fits a limit of a few characters.
    EXPECT_EQ(figures::MakeVectorFigure(Request(TPage::Dragon, 3), 10).DeepestAge, 0);
}

// The deepest figures against the stated limit: the dragon's last Ages and the deepest trees
// do not fit, the Sierpinski triangle fits at every Age.
TEST(VectorFigure, TheDeepestFiguresAgainstTheLimit)
{
    const TVectorOutcome Dragon = figures::MakeVectorFigure(Request(TPage::Dragon, figures::DragonAgeMax));
    ASSERT_EQ(Dragon.Kind, TVectorOutcome::TKind::TooLarge);
    ASSERT_GT(Dragon.DeepestAge, 10);
    const TVectorOutcome Fits = figures::MakeVectorFigure(Request(TPage::Dragon, Dragon.DeepestAge));
    EXPECT_EQ(Fits.Kind, TVectorOutcome::TKind::Made);
    EXPECT_LE(Fits.Figure.Bytes, figures::VectorByteLimit);
    EXPECT_EQ(figures::MakeVectorFigure(Request(TPage::Dragon, Dragon.DeepestAge + 1)).Kind,
              TVectorOutcome::TKind::TooLarge);

    EXPECT_EQ(figures::MakeVectorFigure(Request(TPage::Sierpinski, 2147483647)).Kind, TVectorOutcome::TKind::Made);
}

TEST(VectorFigure, AStopRequestStopsIt)
{
    std::stop_source Stop;
    Stop.request_stop();
    EXPECT_EQ(figures::MakeVectorFigure(Request(TPage::Dragon, 20), figures::VectorByteLimit, Stop.get_token()).Kind,
              TVectorOutcome::TKind::Stopped);
    EXPECT_EQ(figures::MakeVectorFigure(TreeRequest({16, 25, 25, 10, 120}), figures::VectorByteLimit, Stop.get_token())
                  .Kind,
              TVectorOutcome::TKind::Stopped);
}

TEST(VectorFigure, WritesTheShortestNumberThatReadsBack)
{
    char Text[figures::VectorNumberRoom];
    for (const auto& [Value, Spelled] : std::vector<std::pair<double, std::string>>{
             {320, "320"}, {352.5, "352.5"}, {-0.0, "0"}, {-12, "-12"}, {0.1, "0.1"}, {-2147483648.0, "-2147483648"}})
        EXPECT_EQ(std::string(Text, figures::WriteCoordinate(Value, Text)), Spelled);
    const double Odd = 249.49999999999997;
    const std::string Written(Text, figures::WriteCoordinate(Odd, Text));
    EXPECT_EQ(std::stod(Written), Odd);
}

}  // namespace
