#pragma once

#include "figures/Fields.h"
#include "figures/Tree.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace figures {

// A figure as lines rather than pixels, for pictures that scale without loss: the area's
// rectangles and the figure's distinct segments, in the area's coordinates (a pixel's centre
// is its whole-number point).

struct TVectorPoint {
    double X, Y;
    bool operator==(const TVectorPoint&) const = default;
};

// A rectangle the command clears, as Rectangle(X1, Y1, X2, Y2) takes it: columns X1..X2-1 and
// rows Y1..Y2-1 filled white and framed on their own edge pixels.
struct TVectorRectangle {
    std::int32_t X1, Y1, X2, Y2;
    bool operator==(const TVectorRectangle&) const = default;
};

struct TVectorFigure {
    std::int32_t Width = 0, Height = 0;         // the area
    std::vector<TVectorRectangle> Rectangles;   // in the command's order, before the lines
    // The paths, one after another: path I is Points[PathEnds[I - 1]] up to Points[PathEnds[I]]
    // (from 0 for the first), each point joined to the one before by a segment. Every distinct
    // segment of the figure is in one path once, none of length zero, none wholly outside the
    // area by more than the pen's width; segments that continue one another share a path.
    std::vector<TVectorPoint> Points;
    std::vector<std::size_t> PathEnds;
    // The characters of the paths written out: for every point its two numbers as
    // WriteCoordinate spells them and two more, a command and a separator ("L320 384").
    std::uint64_t Bytes = 0;

    std::uint64_t Segments() const { return Points.size() - PathEnds.size(); }
};

// What a file is allowed: beyond this many characters of paths (20 MB), readers of SVG and PDF
// slow to a crawl or give up. The Sierpinski triangle fits at every Age, the dragon up to Age 20.
inline constexpr std::uint64_t VectorByteLimit = 20'000'000;

// The figure a page's command draws: which page, its fields (Age for every page, the others
// for the tree), the tree's sequence where the press starts, and the area's size.
struct TVectorRequest {
    TPage Page = TPage::Sierpinski;
    TTreeFields Fields;
    TTreeState TreeStart;
    std::int32_t Width = 642;
    std::int32_t Height = 480;
};

struct TVectorOutcome {
    enum class TKind { Made, TooLarge, Stopped };
    TKind Kind = TKind::Stopped;
    TVectorFigure Figure;         // when Made
    std::int32_t DeepestAge = 0;  // when TooLarge: the deepest lower Age of the same fields that fits (0: none)
};

// The request's figure, or TooLarge when its paths would take more than Limit characters. It
// draws with a copy of the tree's sequence, so nothing of the page moves on; throws
// std::out_of_range for fields beyond the page's ranges, as the page's command does.
TVectorOutcome MakeVectorFigure(const TVectorRequest& Request, std::uint64_t Limit = VectorByteLimit,
                                std::stop_token Stop = {});

// Writes X as the shortest decimal that reads back as the same double ("320", "352.5",
// "249.49999999999997"), into Out, which holds at least VectorNumberRoom characters; returns
// the characters written.
inline constexpr std::size_t VectorNumberRoom = 32;
std::size_t WriteCoordinate(double X, char* Out);

}  // namespace figures
