#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace figures {

// The figure pages, the window's and figure-render's alike.
enum class TPage { Sierpinski, Tree, Dragon };

// One whole-number field of a figure page, known by its page and option. The window makes its
// fields from these, figure-render its options, and the tests their expectations, so a range or
// an initial value is written once.
struct TField {
    TPage Page;
    std::string_view Option;  // its name on its page, the figure-render option that sets it
    std::string_view Meaning; // what it means, with its unit
    std::int32_t Min, Max;    // a value typed or stepped beyond is held at the bound
    std::int32_t Initial;

    // A field whose range is every 32-bit number has no bound at all.
    bool HasMin() const { return Min != std::numeric_limits<std::int32_t>::min(); }
    bool HasMax() const { return Max != std::numeric_limits<std::int32_t>::max(); }
};

inline constexpr std::int32_t AnyMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t AnyMax = std::numeric_limits<std::int32_t>::max();

// The deepest tree: every sum and coordinate of its walk stays within 32 bits (TreeBounds.h).
// Most trees of that Age draw in a tenth of a second or less, but not all: bench/TreeBench.cpp
// (BM_TreeSlowest) keeps the slowest fields found, of which turns that fold back or keep one
// direction sequence with an RND near the largest take up to about 1.7 s, and huge angles and
// short nearly parallel lines up to 0.9 s.
inline constexpr std::int32_t TreeAgeMax = 24;
inline constexpr std::int32_t TreeRndMax = 1000000;
inline constexpr std::int32_t TreeHeightMin = -1000000;
inline constexpr std::int32_t TreeHeightMax = 1000000;
// The deepest dragon: the deepest depth the walk's bounds are proven for (the drift of the
// computed curve from the ideal one outgrows their margins past 60), every Age up to it drawn
// as the recursion draws it within a second. The pictures of the even Ages keep changing.
// bench/DragonBench.cpp measures every Age up to it.
inline constexpr std::int32_t DragonAgeMax = 60;

// In each page's tab order. An Age of 0 or less, and a negative RND, only clear the area.
inline constexpr TField Fields[] = {
    {TPage::Sierpinski, "age", "Depth of the triangle; 0 or less only clears", AnyMin, AnyMax, 1},
    {TPage::Tree, "age", "Depth of the tree, in generations; 0 or less only clears", AnyMin, TreeAgeMax, 1},
    {TPage::Tree, "left", "Turn of the left branch from its parent, in degrees", AnyMin, AnyMax, 25},
    {TPage::Tree, "right", "Turn of the right branch from its parent, in degrees", AnyMin, AnyMax, 25},
    {TPage::Tree, "rnd",
     "Bound of the random lengthening: each branch grows by 0 to RND - 1 pixels; below 0 only clears", AnyMin,
     TreeRndMax, 0},
    {TPage::Tree, "height", "Length of the trunk, in pixels; below 0 the tree hangs down", TreeHeightMin,
     TreeHeightMax, 120},
    {TPage::Dragon, "age", "Depth of the polyline; 0 or less only clears", AnyMin, DragonAgeMax, 1},
};

// The field that Option sets on Page; in a constant expression a field not in the table does not
// compile, at run time it throws std::invalid_argument.
constexpr const TField& FieldOf(TPage Page, std::string_view Option)
{
    for (const TField& Field : Fields)
        if (Field.Page == Page && Field.Option == Option)
            return Field;
    throw std::invalid_argument("no such field on that page");
}

}  // namespace figures
