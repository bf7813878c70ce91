#pragma once

// The angle tables of the walks (not part of the core's interface). A walk meets few distinct
// angle values however deep it goes: the angles of one generation differ only in how many
// left and right turns led to them and by a few last bits of rounding. So each value is
// interned by its exact double, its sine and cosine worked out once, and its children's
// angles remembered, and a walk carries indices instead of recomputing; every value it then
// uses is the value the plain recursion computes. The tree's table also knows, per subtree,
// how widely its directions spread: the input of the tree's bounds (TreeBounds.h).

#include "figures/Numerics.h"

#include <bit>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace figures {

// Indices of angle values in the order they are first met, keyed by their exact bits.
class TAngleIndex {
public:
    // The index of Value, and whether Value is new.
    std::pair<std::int32_t, bool> Intern(double Value)
    {
        const auto [It, New] =
            FIndex.try_emplace(std::bit_cast<std::uint64_t>(Value), static_cast<std::int32_t>(FIndex.size()));
        return {It->second, New};
    }

private:
    std::unordered_map<std::uint64_t, std::int32_t> FIndex;
};

// For one generation of a subtree, the least and most cosine and sine of the angle between
// any of its directions and the subtree's own branch: its moves along and across the branch.
struct TSide {
    double CosLeast, CosMost, SinLeast, SinMost;
};

// The tree's angles: the branch angles of a tree with these turns, and the twigs' sines and
// cosines, which come from the extended sums and are never stored as angles.
class TAngles {
public:
    TAngles(double LeftAngle, double RightAngle) : FLeftAngle(LeftAngle), FRightAngle(RightAngle) {}

    static constexpr Extended Pi = 3.14159265358979323846264338327950288L;

    // The directions Centre - Half to Centre + Half, in radians; Half >= Pi for all of them.
    struct TCone {
        Extended Centre = 0, Half = -1;
    };

    struct TAngle {
        double Value;
        Extended Cos, Sin;
        std::int32_t Left = -1, Right = -1;
        bool TwigsKnown = false;
        Extended LeftCos = 0, LeftSin = 0, RightCos = 0, RightSin = 0;
        std::vector<std::pair<Extended, Extended>> Spread = {};  // see Spread(); -1 where not yet known
        std::vector<std::int32_t> Arcs = {}, Sides = {}, AxisSides = {};  // see the functions of those names; -2 where not yet known
    };

    // The index of Value, or -1 once the table is full (the caller then computes directly).
    std::int32_t Of(double Value);

    const TAngle& operator[](std::int32_t I) const { return FNodes[static_cast<std::size_t>(I)]; }

    std::int32_t LeftChild(std::int32_t I)
    {
        if (Node(I).Left < 0)
            Node(I).Left = Of(static_cast<double>(Extended(Node(I).Value) - FLeftAngle));
        return Node(I).Left;
    }
    std::int32_t RightChild(std::int32_t I)
    {
        if (Node(I).Right < 0)
            Node(I).Right = Of(static_cast<double>(Extended(Node(I).Value) + FRightAngle));
        return Node(I).Right;
    }
    // The angle with its twigs' sines and cosines.
    const TAngle& WithTwigs(std::int32_t I)
    {
        if (!Node(I).TwigsKnown)
            FindTwigs(Node(I));
        return Node(I);
    }

    // The largest |cos| and |sin| of any branch or twig in a subtree whose branch has angle I
    // and Below generations under it.
    std::pair<Extended, Extended> Spread(std::int32_t I, std::int32_t Below)
    {
        const auto& Known = Node(I).Spread;
        if (static_cast<std::size_t>(Below) < Known.size() && Known[static_cast<std::size_t>(Below)].first >= 0)
            return Known[static_cast<std::size_t>(Below)];
        return FindSpread(I, Below);
    }

    // For each generation of a subtree whose branch has angle I and Below generations under
    // it (the branch, the generations under it, and last the twigs), the TSide of that
    // generation: Below + 2 of them from the index returned, for Side(). -1 where the angle
    // table has run out or a generation turns far off the line of the branch (its band would
    // be too wide to be of use).
    std::int32_t Sides(std::int32_t I, std::int32_t Below)
    {
        const auto& Known = Node(I).Sides;
        if (static_cast<std::size_t>(Below) < Known.size() && Known[static_cast<std::size_t>(Below)] != -2)
            return Known[static_cast<std::size_t>(Below)];
        return FindSides(I, Below);
    }
    const TSide& Side(std::int32_t Index) const { return FSides[static_cast<std::size_t>(Index)]; }

    // The same for the angles measured from the x axis, however widely a generation turns
    // (a generation whose arc is too wide to keep gets the whole circle): Below + 2 TSides from
    // the index returned, for Side(); -1 where the angle table has run out or every generation
    // under the branch turns every way (the sides would then tell next to nothing).
    std::int32_t AxisSides(std::int32_t I, std::int32_t Below)
    {
        const auto& Known = Node(I).AxisSides;
        if (static_cast<std::size_t>(Below) < Known.size() && Known[static_cast<std::size_t>(Below)] != -2)
            return Known[static_cast<std::size_t>(Below)];
        return FindAxisSides(I, Below);
    }

    // How far off the branch's line (as the sine of the angle) a generation of a band may turn.
    static constexpr Extended MostSine = 0.5L;

private:
    void FindTwigs(TAngle& A);
    std::pair<Extended, Extended> FindSpread(std::int32_t I, std::int32_t Below);
    std::int32_t FindSides(std::int32_t I, std::int32_t Below);
    std::int32_t FindAxisSides(std::int32_t I, std::int32_t Below);
    static TSide SideOf(const TCone& Arc, Extended Own);
    std::int32_t Arcs(std::int32_t I, std::int32_t Below);

    static TCone Direction(Extended Cos, Extended Sin);
    static TCone Union(TCone A, TCone B);

    // Far more than any tree meets.
    static constexpr std::size_t MaxAngles = 1 << 20;

    TAngle& Node(std::int32_t I) { return FNodes[static_cast<std::size_t>(I)]; }

    double FLeftAngle, FRightAngle;
    std::vector<TAngle> FNodes;
    std::vector<TCone> FArcs;
    std::vector<TSide> FSides;
    TAngleIndex FIndex;
};

}  // namespace figures
