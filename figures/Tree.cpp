#include "figures/Tree.h"

#include "figures/TreeBounds.h"
#include "figures/TreeTip.h"
#include "figures/TreeWalk.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

// The tree's commands: the fields checked, the area cleared, the tree walked (TreeWalk.h), and
// the pen and the random sequence left where the whole tree leaves them.

namespace figures {

namespace {

void Check(bool InRange, const char* Field, std::int32_t Value, const std::string& Range)
{
    if (!InRange)
        throw std::out_of_range(std::string(Field) + " " + std::to_string(Value) + " is out of range: " + Range);
}

// Checks the fields and clears the area; false when nothing more is to be drawn.
bool Begin(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields)
{
    Check(Fields.Age <= TreeAgeMax, "Age", Fields.Age, "at most " + std::to_string(TreeAgeMax));
    Check(Fields.RND <= TreeRndMax, "RND", Fields.RND, "at most " + std::to_string(TreeRndMax));
    Check(Fields.Height >= TreeHeightMin && Fields.Height <= TreeHeightMax, "Height", Fields.Height,
          std::to_string(TreeHeightMin) + " to " + std::to_string(TreeHeightMax));

    Canvas.Brush.Color = clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    return Fields.Age > 0 && Fields.RND >= 0;
}

// Leaves the pen where the recursion's last segment leaves it: at the trunk's tip, or for a
// tree of one generation at the end of its right twig (a walk may pass over that segment).
void LeavePen(TCanvas& Canvas, const TTreeFields& Fields)
{
    const auto NL = static_cast<std::int32_t>(Shrink(Fields.Height));
    const auto [X2, Y2] = Tip(TreeRootX, TreeRootY, NL, std::cos(Extended(StartAngle)), std::sin(Extended(StartAngle)));
    const Extended Right = Extended(StartAngle) + ToRadians(Fields.RightAngle);
    const auto [RX, RY] = Tip(X2, Y2, NL, std::cos(Right), std::sin(Right));
    Canvas.MoveTo(Fields.Age > 1 ? X2 : RX, Fields.Age > 1 ? Y2 : RY);
}

TDrawing Walk(TCanvas& Canvas, TRasterCanvas* Raster, const TTreeFields& Fields, TTreeState& State,
              std::stop_token Stop, TTreeShortcuts Shortcuts)
{
    TRandom AfterTree = State.Random;
    AfterTree.Skip(NumbersOfTree(Fields));
    const bool EndedBlack = WalkTree(Canvas, Raster, Fields, State.Random, Stop, Shortcuts);
    if (Raster)
        LeavePen(Canvas, Fields);
    // Every later tree is then the one it would be had this one been drawn to the end.
    const bool Stopped = Stop.stop_requested();
    if (Stopped || EndedBlack)
        State.Random = AfterTree;
    return Stopped ? TDrawing::Stopped : TDrawing::Completed;
}

}  // namespace

std::uint64_t NumbersOfTree(const TTreeFields& Fields)
{
    // Two in every call above the last generation.
    if (Fields.Age <= 0 || Fields.Age > TreeAgeMax || Fields.RND < 0)
        return 0;
    return (std::uint64_t{2} << (Fields.Age - 1)) - 2;
}

TDrawing RunTree(TRasterCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields,
                 TTreeState& State, std::stop_token Stop, TTreeShortcuts Shortcuts)
{
    if (!Begin(Canvas, Width, Height, Fields))
        return TDrawing::Completed;
    return Walk(Canvas, &Canvas, Fields, State, std::move(Stop), Shortcuts);
}

TDrawing StreamTree(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields,
                    TTreeState& State, std::stop_token Stop)
{
    if (!Begin(Canvas, Width, Height, Fields))
        return TDrawing::Completed;
    return Walk(Canvas, nullptr, Fields, State, std::move(Stop), {});
}

}  // namespace figures
