#include "TreeComparison.h"
#include "figures/Tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

// The tree walk at the raster's edges: a subtree is passed over as outside when its reach
// ends before column or row 0 or starts after the last column or row, so a reach ending on
// column 0, on row 0, or starting on the last column or row must still be drawn. These trees
// have branches that end on those lines at many trunk lengths and raster sizes, drawn on
// rasters with no area cleared and on rasters larger than the area, where no frame hides
// what the walk does at the edge.

namespace {

using figures::TTreeFields;

struct TRange {
    std::int32_t First, Last;
};

// A tree whose trunk length runs over Trunk, drawn on rasters whose width and height run over
// Width and Height: each case sweeps one of the three and so moves the branches past one edge
// a pixel at a time.
struct TEdgeCase {
    const char* Name;
    TTreeFields Shape;  // its Height is replaced by each trunk length
    TRange Trunk, Width, Height;
};

void PrintTo(const TEdgeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TreeEdge : public testing::TestWithParam<TEdgeCase> {};

TEST_P(TreeEdge, EveryOffsetDrawsAsTheRecursion)
{
    const TEdgeCase& Case = GetParam();
    for (std::int32_t Trunk = Case.Trunk.First; Trunk <= Case.Trunk.Last; ++Trunk)
        for (std::int32_t Width = Case.Width.First; Width <= Case.Width.Last; ++Width)
            for (std::int32_t Height = Case.Height.First; Height <= Case.Height.Last; ++Height) {
                TTreeFields Tree = Case.Shape;
                Tree.Height = Trunk;
                // No area cleared, and an area two thirds of the raster's size.
                for (const std::int32_t Thirds : {0, 2}) {
                    const std::int32_t AreaWidth = Width * Thirds / 3, AreaHeight = Height * Thirds / 3;
                    ASSERT_TRUE(treecomparison::WalkMatches(Tree, Width, Height, AreaWidth, AreaHeight))
                        << "Height " << Trunk << " on " << Width << " x " << Height << ", area " << AreaWidth << " x "
                        << AreaHeight;
                }
            }
}

TTreeFields Shape(std::int32_t Age, std::int32_t LeftAngle, std::int32_t RightAngle, std::int32_t RND)
{
    return {Age, LeftAngle, RightAngle, RND, 0};
}

// Trees that fold back on themselves (a left turn of 143 to 168 degrees, the right branch
// going almost straight on) hang straight runs of branches down onto row 0 and the last row
// and sideways onto column 0, ending exactly where their reach says they may.
INSTANTIATE_TEST_SUITE_P(
    Edges, TreeEdge,
    testing::Values(
        TEdgeCase{"hanging_onto_the_first_row", Shape(13, 166, 0, 0), {140, 270}, {648, 648}, {13, 13}},
        TEdgeCase{"leaning_onto_the_first_column", Shape(13, 143, 1, 2), {270, 390}, {660, 660}, {500, 500}},
        TEdgeCase{"folding_down_onto_the_last_row", Shape(13, 168, 0, 0), {100, 170}, {660, 660}, {500, 500}},
        TEdgeCase{"folded_the_other_way_onto_the_last_row", Shape(12, 2, 166, 0), {20, 80}, {660, 660}, {500, 500}},
        // The last column and the last row swept across a tree.
        TEdgeCase{"every_last_column", Shape(13, 1, 143, 2), {376, 376}, {300, 420}, {500, 500}},
        TEdgeCase{"every_last_row", Shape(13, 168, 0, 0), {284, 284}, {660, 660}, {0, 200}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
