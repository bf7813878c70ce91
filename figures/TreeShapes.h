#pragma once

// Subtrees drawn again by moving what they lit (not part of the core's interface). With an RND
// of 0 or 1, Random(RND) is always 0, so a subtree's segments, seen from the start of its
// branch, depend only on its depth, its length and its angle: every subtree with the same three
// lights the same pixels moved by the vector between their starts. So the set of pixels such a
// subtree lights, its shape, is made once from its children's shapes (its branch's line and the
// two children's shapes moved to its tip) and stamped onto the raster wherever the subtree comes
// again, clipped to the raster as its lines would be. Pixels only ever turn black, so the picture
// is the union of what each part lights, in any order.
//
// Moving holds because the raster's line depends only on the differences of its ends (LineModel.h)
// and cuts its run exactly at the raster's edges, and because Round(B + P), worked out in extended
// precision as the walk works out a tip, is B + Round(P) for every whole B unless P's fraction is
// next to a half (TranslatesExactly below): a shape is made only where every product it rounds is
// clear of that.
//
// A shape is made the second time its key is met, from the shapes below it (made as they are
// needed), within bounds on each shape's and all shapes' memory; TTreePolicy decides where the
// look is worth its cost, from what the stamps saved.

#include "figures/Numerics.h"
#include "figures/Raster.h"

#include <cstdint>
#include <stop_token>
#include <limits>
#include <vector>

namespace figures {

class TAngles;
class TTreePolicy;
struct TGrowth;

// Whether Round(B + P), with the sum rounded to extended precision first, is B + Round(P) for
// every whole B with |B + P| <= Most. With Most < 2^K the sum's rounding moves it by at most
// 2^(K - 65), so a fraction of P farther than that from a half keeps the nearest whole number;
// one that near can land the sum on the half, which rounds to the even neighbour of either side.
// Products of a length and the cosine of a multiple of 60 degrees come within 2^-50 of a half.
bool TranslatesExactly(Extended P, std::int64_t Most);

// How far from the origin, along either axis, any point of a tree with this trunk and growth
// Age generations deep lies, a tip before its rounding too: the root's farther coordinate and
// the trunk's reach (TreeBounds.h), a tip being within its branch's length of its base.
std::int64_t TreeMost(std::int32_t Height, std::int32_t Age, const TGrowth& Growth);

// The pixels a subtree lights, relative to the start of its branch: columns Left..Left + Width - 1
// and rows Top..Top + Height - 1, a row of Words 64-bit words each, bit I of a row for column Left + I.
struct TTreeShape {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0, Words = 0;
    std::vector<std::uint64_t> Bits;
    std::int64_t Pixels = 0;  // pixels lit

    bool Lit(std::int64_t X, std::int64_t Y) const;
};

class TTreeShapes {
public:
    // For a walk with angles Angles and growth Growth (RND 0 or 1) on Raster, every point of
    // whose tree, rounded or not, lies within Most of the origin along each axis; what it costs
    // and saves is told to Policy.
    TTreeShapes(TAngles& Angles, const TGrowth& Growth, std::int64_t Most, TTreePolicy& Policy, TRasterCanvas& Raster);

    // Stamps the subtree whose branch starts at (X, Y) with length Len (before shortening),
    // angle index Node and Below generations under it, where its shape was made or can be made
    // now; false where it is met for the first time, cannot be made, or a stop came first (the
    // walk then draws it, or returns). On true the random sequence is the walk's to advance.
    bool Stamp(std::int32_t X, std::int32_t Y, std::int32_t Len, std::int32_t Node, std::int32_t Below,
               const std::stop_token& Stop);

    // The shape of that subtree, made if need be (nullptr where it cannot be made): for the tests.
    const TTreeShape* Shape(std::int32_t Len, std::int32_t Node, std::int32_t Below, const std::stop_token& Stop);

    // The 64-bit words all shapes hold, kept at most MaxWords; one shape holds at most MaxShapeWords.
    std::int64_t Words() const { return FWords; }
    static constexpr std::int64_t MaxWords = std::int64_t{3} << 20;     // 24 MB
    static constexpr std::int64_t MaxShapeWords = std::int64_t{1} << 18;  // 2 MB, a box of 4096 x 4096
    // Whether a subtree whose branch is NL long can have a shape: a longer one's box is more than
    // MaxShapeWords (its side at least 2 NL + 1), and it is not looked up.
    static constexpr bool Fits(std::int32_t NL) { return NL <= MaxLength && NL >= -MaxLength; }
    static constexpr std::int32_t MaxLength = 2047;
    static_assert((2 * (MaxLength + 1) + 1) * ((2 * (MaxLength + 1) + 1 + 63) / 64) > MaxShapeWords);
    // Keys noted at most (shapes made among them); past that a new key is neither noted nor made.
    static constexpr std::size_t MaxKeys = std::size_t{1} << 16;

private:
    // A key's entry: its shape's index, or met once, or met again where its shape cannot be
    // made, or where it is not worth a stamp of its own.
    static constexpr std::int32_t Seen = -1, Unmade = -2, Unstamped = -3;
    static std::uint64_t KeyOf(std::int32_t Len, std::int32_t Node, std::int32_t Below);

    // The index of the shape, made with its missing children; Unmade where it cannot be, and
    // Seen where a stop came first. Cost gathers the work done, in lines drawn.
    std::int32_t Make(std::int32_t Len, std::int32_t Node, std::int32_t Below, const std::stop_token& Stop,
                      std::int64_t& Cost);
    // The same without the table.
    std::int32_t Build(std::int32_t Len, std::int32_t Node, std::int32_t Below, const std::stop_token& Stop,
                       std::int64_t& Cost);
    // The words of the box that holds every pixel of a subtree whose branch is NL long with
    // Below generations under it (TreeBounds.h), or more than MaxShapeWords.
    std::int64_t BoxWords(std::int32_t NL, std::int32_t Below) const;

    // Stamps shape S at (X, Y), clipped; the rows stamped, or -1 where a stop came first.
    std::int64_t StampAt(const TTreeShape& S, std::int64_t X, std::int64_t Y, const std::stop_token& Stop);

    TAngles& FAngles;
    const TGrowth& FGrowth;
    std::int64_t FMost;
    TTreePolicy& FPolicy;
    TRasterCanvas& FRaster;
    // The keys' entries, by open addressing: a few thousand keys, each looked up far more often
    // than added.
    class TKeys {
    public:
        std::int32_t* Find(std::uint64_t Key);
        // Adds Key, not in the table yet, with Entry; false once MaxKeys are in it.
        bool Add(std::uint64_t Key, std::int32_t Entry);
        std::size_t Size() const { return FSize; }

    private:
        static constexpr std::int32_t Empty = std::numeric_limits<std::int32_t>::min();
        struct TSlot {
            std::uint64_t Key = 0;
            std::int32_t Entry = Empty;
        };
        TSlot& Home(std::uint64_t Key);
        std::vector<TSlot> FSlots;
        std::size_t FSize = 0;
    };

    TKeys FKeys;
    std::vector<TTreeShape> FShapes;
    std::int64_t FWords = 0;
};

}  // namespace figures
