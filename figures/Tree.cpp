#include "figures/Tree.h"

#include "figures/TreeWalk.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

// The tree's commands: the fields checked, the area cleared, the tree walked (TreeWalk.h), and
// the random sequence left where the whole tree leaves it.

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

TDrawing Walk(TCanvas& Canvas, TRasterCanvas* Raster, const TTreeFields& Fields, TTreeState& State,
              std::stop_token Stop, TTreeShortcuts Shortcuts)
{
    TRandom AfterTree = State.Random;
    AfterTree.Skip(NumbersOfTree(Fields));
    const bool EndedBlack = WalkTree(Canvas, Raster, Fields, State.Random, Stop, Shortcuts);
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
