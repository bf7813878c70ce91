// The box from the generations' arcs held to brute force: every subtree of a few generations,
// grown with every choice of its random lengths, lights only pixels inside it. Where the
// directions keep to single values (straight and co-directional subtrees) the box is the very
// box of the lit pixels on the sides the table names, so that a box any looser there fails;
// cases whose moves come to a half, from a base small enough for the extended sum to keep the
// difference from it and from one so large that the sum rounds it away, fail a box any tighter.

#include "Subtrees.h"
#include "figures/Angles.h"
#include "figures/TreeArcBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

using figures::Extended;

double Radians(std::int32_t Degrees)
{
    return static_cast<double>(Extended(Degrees) * Extended(figures::DegToRad));
}

enum : unsigned { ExactLeft = 1, ExactTop = 2, ExactRight = 4, ExactBottom = 8, ExactAll = 15 };

struct TArcBoxCase {
    const char* Name;
    std::int32_t X, Y, Len;
    double Angle;  // in radians
    std::int32_t Below, LeftDegrees, RightDegrees, RND;
    unsigned Exact;  // the sides on which the box is the lit pixels' own
};

std::ostream& operator<<(std::ostream& Out, const TArcBoxCase& C)
{
    return Out << C.Name << " (base " << C.X << ", " << C.Y << ", Len " << C.Len << ", angle " << C.Angle
               << ", below " << C.Below << ", turns " << C.LeftDegrees << "/" << C.RightDegrees << ", RND " << C.RND
               << ")";
}

class TreeArcBox : public testing::TestWithParam<TArcBoxCase> {};

TEST_P(TreeArcBox, HoldsEveryLitPixelOfEveryGrowth)
{
    const TArcBoxCase& C = GetParam();
    const subtrees::TShape S{C.X, C.Y, C.Len, C.Angle, C.Below, Radians(C.LeftDegrees),
                             Radians(C.RightDegrees), C.RND};
    figures::TAngles Angles(S.LeftAngle, S.RightAngle);
    const std::int32_t Sides = Angles.AxisSides(Angles.Of(S.Angle), S.Below);
    ASSERT_GE(Sides, 0) << "no sides for this subtree";
    const figures::TReachBox Box =
        figures::ReachByArcs(figures::Shrink(S.Len), S.Below, figures::GrowthOf(S.RND), &Angles.Side(Sides));
    std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Any = false;
    subtrees::ForEachGrowth(S, [&](const std::vector<figures::TSegment>& Segments) {
        for (const auto& [DX, DY] : subtrees::LitPixels(Segments, S.X, S.Y)) {
            ASSERT_TRUE(DX >= Box.Left && DX <= Box.Right && DY >= Box.Top && DY <= Box.Bottom)
                << "pixel (" << DX << ", " << DY << ") outside " << Box.Left << ".." << Box.Right << " by "
                << Box.Top << ".." << Box.Bottom;
            Left = Any ? std::min<std::int64_t>(Left, DX) : DX;
            Right = Any ? std::max<std::int64_t>(Right, DX) : DX;
            Top = Any ? std::min<std::int64_t>(Top, DY) : DY;
            Bottom = Any ? std::max<std::int64_t>(Bottom, DY) : DY;
            Any = true;
        }
    });
    ASSERT_TRUE(Any);
    if (C.Exact & ExactLeft) {
        EXPECT_EQ(Box.Left, Left) << "left";
    }
    if (C.Exact & ExactTop) {
        EXPECT_EQ(Box.Top, Top) << "top";
    }
    if (C.Exact & ExactRight) {
        EXPECT_EQ(Box.Right, Right) << "right";
    }
    if (C.Exact & ExactBottom) {
        EXPECT_EQ(Box.Bottom, Bottom) << "bottom";
    }
}

constexpr std::int32_t Far = 1 << 30;  // a base where the extended sum keeps no bits below 2^-33

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeArcBox,
    testing::Values(
        // Straight: the twig's end row (or column) is never lit, and the rest is.
        TArcBoxCase{"straight_up_rnd_2", 320, 480, 2, Radians(270), 4, 0, 0, 2, ExactAll},
        TArcBoxCase{"straight_up_turns_of_a_whole_circle", 320, 480, 4, Radians(270), 3, 0, 360, 2, ExactAll},
        TArcBoxCase{"straight_right_rnd_3", 0, 0, 9, Radians(0), 3, 0, 0, 3, ExactAll},
        TArcBoxCase{"straight_left_negative_length", 5, 5, -9, Radians(0), 3, 0, 0, 2, ExactAll},
        TArcBoxCase{"straight_down_rnd_0", 0, 0, 30, Radians(90), 3, 0, 0, 0, ExactAll},
        // Diagonal twigs leave out their end's row and column alike: x is cut here.
        TArcBoxCase{"diagonal", 0, 0, 10, Radians(45), 2, 0, 0, 0, ExactRight | ExactLeft | ExactTop},
        // One direction sequence: both turns lead to the same direction.
        TArcBoxCase{"codirectional_45_315", 40, 40, 8, Radians(270), 4, 45, 315, 2, ExactTop | ExactRight},
        TArcBoxCase{"codirectional_huge", 0, 0, 48, Radians(270), 3, 2147483647, -2147483647, 2, 0},
        TArcBoxCase{"codirectional_127_rnd_4", 0, 0, 20, Radians(270), 3, 127, 233, 4, 0},
        // Moves that come to a half (cos 240 is a hair below -1/2): kept beyond it from a small
        // base, a tie from a far one that goes to the even neighbour and so moves less; then a
        // whole step back the other way (0 degrees), which only a box that allows the smaller
        // move holds.
        TArcBoxCase{"half_moves_near_the_origin", 0, 0, 1, Radians(240), 1, 240, 120, 0, ExactLeft},
        TArcBoxCase{"half_moves_far_even", Far, Far, 1, Radians(240), 1, 240, 120, 0, ExactRight},
        TArcBoxCase{"half_moves_far_odd", Far + 1, Far + 1, 1, Radians(240), 1, 240, 120, 0, ExactLeft},
        TArcBoxCase{"half_moves_far_negative", -Far, -Far - 1, 1, Radians(240), 1, 240, 120, 0, ExactRight},
        TArcBoxCase{"half_moves_at_60", Far + 1, Far, 3, Radians(60), 2, 0, 0, 0, ExactLeft | ExactTop},
        // Moves a hair short of a half (4 cos 29 = 3.4985), either way.
        TArcBoxCase{"just_short_of_a_half", 0, 0, 5, Radians(29), 0, 0, 0, 0, ExactLeft | ExactRight | ExactTop},
        TArcBoxCase{"just_short_of_a_half_backwards", 0, 0, 5, Radians(209), 0, 0, 0, 0, ExactLeft | ExactRight | ExactBottom},
        TArcBoxCase{"half_moves_far_with_jitter", Far, -Far + 1, 6, Radians(300), 2, 0, 0, 3, 0},
        // Narrow arcs and wide ones, where the box only has to hold.
        TArcBoxCase{"fold_180_179", 0, 0, 40, Radians(270), 3, 180, 179, 5, 0},
        TArcBoxCase{"fold_hanging", 0, 0, -40, Radians(90), 3, 179, 182, 3, 0},
        TArcBoxCase{"narrow_fan", 0, 0, 30, Radians(270), 3, 2, 3, 3, 0},
        TArcBoxCase{"start_up_fields", 320, 480, 120, Radians(270), 3, 25, 25, 0, 0},
        // From the page's own start angle, a hair off 270 degrees, as the walk asks at its
        // root: a steep twig one column across lights its end's column.
        TArcBoxCase{"page_start_steep_twig", 320, 480, 5, figures::StartAngle, 3, 7, -7, 0, 0},
        TArcBoxCase{"page_start_hanging_jitter", 320, 480, -14, figures::StartAngle, 2, -184, 185, 4, 0},
        TArcBoxCase{"page_start_fields", 320, 480, 30, figures::StartAngle, 3, 25, 25, 2, 0},
        TArcBoxCase{"page_start_narrow_fan", 320, 480, 12, figures::StartAngle, 4, 2, 3, 1, 0},
        TArcBoxCase{"wide_turns", 0, 0, 30, Radians(270), 2, 100, 70, 3, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
