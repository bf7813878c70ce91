#pragma once

#include "figures/Canvas.h"
#include "figures/Drawing.h"
#include "figures/Fields.h"
#include "figures/Random.h"
#include "figures/Raster.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <stop_token>
#include <string_view>
#include <utility>

namespace figures {

// The tree page's fields, with their initial values. Angles are whole degrees.
struct TTreeFields {
    std::int32_t Age = FieldOf(TPage::Tree, "age").Initial;
    std::int32_t LeftAngle = FieldOf(TPage::Tree, "left").Initial;
    std::int32_t RightAngle = FieldOf(TPage::Tree, "right").Initial;
    std::int32_t RND = FieldOf(TPage::Tree, "rnd").Initial;
    std::int32_t Height = FieldOf(TPage::Tree, "height").Initial;
};

// The member of TTreeFields that the fields table's Option sets ("age", "left", ...); Age is
// also the other pages' one field. In a constant expression an unknown option does not compile.
constexpr std::int32_t TTreeFields::*TreeFieldOf(std::string_view Option)
{
    constexpr std::pair<std::string_view, std::int32_t TTreeFields::*> Members[] = {
        {"age", &TTreeFields::Age},  {"left", &TTreeFields::LeftAngle}, {"right", &TTreeFields::RightAngle},
        {"rnd", &TTreeFields::RND}, {"height", &TTreeFields::Height},
    };
    for (const auto& [Name, Member] : Members)
        if (Name == Option)
            return Member;
    throw std::invalid_argument("no such field of the tree");
}

// The shortcuts the walk may take on a raster, each of which provably leaves every pixel and
// the random sequence as the full recursion leaves them: a subtree it passes over has its
// random numbers passed over too. Each has its own switch, so that each can be measured and
// tested alone; all are on by default.
enum class TTreeShortcut : std::uint8_t {
    CacheAngles,     // each angle's sine and cosine worked out once (not a skip)
    SkipOutside,     // subtrees whose reach misses the raster, and segments outside it
    ReachAlongAxes,  // a narrower reach along an axis the subtree keeps off, for the skips here
    ReachByArcs,     // the box of a subtree from each generation's arc of directions and lengths
    SkipRepeats,     // with RND 0 or 1, subtrees drawn before from the same start
    StampShapes,     // with RND 0 or 1, subtrees met before from any start, stamped from their pixels
    SkipBlackBlocks, // subtrees whose box lies over blocks or tiles known to be black
    SkipBlackBoxes,  // the same, looking at the box's tiles and pixels
    SkipBlackBands,  // subtrees whose thin band along their branch is black
    LookAhead,       // small subtrees followed without drawing to the box of their ends
    LookAheadBands,  // subtrees on narrow arcs followed so to the band of their ends along their branch
    SkipBlackLines,  // single segments whose pixels are black already
    BranchFirst,     // a branch drawn before its subtrees, blackening their way early
    StopWhenBlack,   // all that is left once every pixel the tree can reach is black
    Count
};

// Every switch with the name a test or a benchmark reports it by, in the enum's order; a
// switch added to the enum without a place here fails to build.
inline constexpr struct {
    TTreeShortcut Switch;
    const char* Name;
} TreeShortcutNames[] = {
    {TTreeShortcut::CacheAngles, "CacheAngles"},         {TTreeShortcut::SkipOutside, "SkipOutside"},
    {TTreeShortcut::ReachAlongAxes, "ReachAlongAxes"},   {TTreeShortcut::ReachByArcs, "ReachByArcs"},
    {TTreeShortcut::SkipRepeats, "SkipRepeats"},         {TTreeShortcut::StampShapes, "StampShapes"},
    {TTreeShortcut::SkipBlackBlocks, "SkipBlackBlocks"},
    {TTreeShortcut::SkipBlackBoxes, "SkipBlackBoxes"},   {TTreeShortcut::SkipBlackBands, "SkipBlackBands"},
    {TTreeShortcut::LookAhead, "LookAhead"},             {TTreeShortcut::LookAheadBands, "LookAheadBands"},
    {TTreeShortcut::SkipBlackLines, "SkipBlackLines"},   {TTreeShortcut::BranchFirst, "BranchFirst"},
    {TTreeShortcut::StopWhenBlack, "StopWhenBlack"},
};
static_assert(std::size(TreeShortcutNames) == static_cast<std::size_t>(TTreeShortcut::Count),
              "every switch has a name");
static_assert([] {
    for (std::size_t I = 0; I < std::size(TreeShortcutNames); ++I)
        if (static_cast<std::size_t>(TreeShortcutNames[I].Switch) != I)
            return false;
    return true;
}(), "the names are in the enum's order");

// A set of switches. It is made all on or all off and changed one switch at a time, so that a
// switch added later is on in the first and off in the second without anyone listing it.
class TTreeShortcuts {
public:
    // Every switch on.
    constexpr TTreeShortcuts() : FOn(AllBits) {}

    static constexpr TTreeShortcuts All() { return {}; }
    // Every switch off: the walk then draws every segment, as the recursion does.
    static constexpr TTreeShortcuts None() { return TTreeShortcuts(0); }

    constexpr bool Has(TTreeShortcut S) const { return (FOn & Bit(S)) != 0; }
    constexpr TTreeShortcuts With(TTreeShortcut S) const { return TTreeShortcuts(FOn | Bit(S)); }
    constexpr TTreeShortcuts Without(TTreeShortcut S) const { return TTreeShortcuts(FOn & ~Bit(S)); }
    constexpr bool operator==(const TTreeShortcuts&) const = default;

private:
    static constexpr std::uint32_t AllBits = (std::uint32_t{1} << static_cast<int>(TTreeShortcut::Count)) - 1;
    static_assert(static_cast<int>(TTreeShortcut::Count) < 32);
    static constexpr std::uint32_t Bit(TTreeShortcut S) { return std::uint32_t{1} << static_cast<int>(S); }
    explicit constexpr TTreeShortcuts(std::uint32_t On) : FOn(On) {}
    std::uint32_t FOn;
};

// What one tree command leaves for the next: the random sequence, which runs on from tree
// to tree. A page holds one for all its commands; a fresh one starts as at program start.
struct TTreeState {
    TRandom Random;  // seeded with 0, never reseeded
};

// The random numbers a whole tree command of these accepted fields draws from its page's
// sequence: 2^Age - 2, none when it only clears (Age 0 or less, a negative RND).
std::uint64_t NumbersOfTree(const TTreeFields& Fields);

// The tree command's drawing steps after it has coloured the window: clear the area, stop
// on Age <= 0 or RND < 0, otherwise draw the tree from the root (320, 480), its lengths
// drawn from State's random sequence. Throws std::out_of_range for values beyond the ranges
// above, before drawing anything. However it returns, completed or stopped, the sequence is
// left where the whole tree leaves it (two numbers for every call above the last generation),
// so the next tree is the same either way.
//
// RunTree draws the picture on the raster: the walk takes the shortcuts above, so the raster
// sees only some of the segments, and the pen is left where the recursion leaves it.
// StreamTree hands any canvas every segment, in the recursion's order, and is far slower.
TDrawing RunTree(TRasterCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields,
                 TTreeState& State, std::stop_token Stop = {}, TTreeShortcuts Shortcuts = {});
TDrawing StreamTree(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields,
                    TTreeState& State, std::stop_token Stop = {});

}  // namespace figures
