#pragma once

// Which of the tree walk's checks runs where (not part of the core's interface). The walk asks
// before every check that can cost more than it saves and says afterwards what the check cost
// and what it saved, both in lines drawn: a check at a depth (or, for single lines, a length)
// runs at every ask while what it saved there is at least what it cost there. One that has
// fallen behind waits between tries, twice as long after a try that saved nothing (up to
// MaxWait asks) and half as long, but at least one ask, after one that saved some: a check
// that never pays is tried a few dozen times and then once in MaxWait asks, one that pays
// less than it costs at most every other ask, and one that starts to pay as the picture
// blackens is found again. Over the innermost generations the checks of a subtree are also
// weighed together, against the asks they take (Walks). The rest are fixed rules, each with
// its reason here.
// Nothing in it depends on the deepest Age: a ledger grows with the depths it is asked about.

#include "figures/Numerics.h"
#include "figures/Tree.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace figures {

// The checks whose worth is kept: each looks at what is black or works out a narrower box.
enum class TTreeCheck : std::uint8_t {
    PassOver,  // the whole question whether a subtree can be passed over, box and all
    ArcBox,    // the subtree's box from its generations' arcs (ReachByArcs)
    Black,     // the subtree's box or band against what is black (SkipBlack...)
    BoxLook,   // the subtree followed ahead to the box of its ends (LookAhead)
    BandLook,  // the same to the band along its branch (LookAheadBands)
    LineBox,   // a line's box against the sums of black (SkipBlackLines), by its length's bit width
    Line,      // the same line's own tiles, followed as it runs
    Shape,     // a subtree's shape looked up, made and stamped (StampShapes), by depth
    Walk,      // all of them and the walk's asks together, over a subtree of DecidedBelow generations
    Count
};

class TTreePolicy {
public:
    // Lines are drawn on a raster of Width x Height, lengths jittered by up to RND - 1.
    TTreePolicy(TTreeShortcuts Shortcuts, std::int32_t Width, std::int32_t Height, std::int32_t RND = 2)
        : FShortcuts(Shortcuts), FLongestLine(std::max<std::int64_t>(std::max(Width, Height), 1))
    {
        using enum TTreeShortcut;
        FPassesOver = On(SkipOutside) || On(SkipRepeats) || On(SkipBlackBlocks) || On(SkipBlackBoxes) ||
                      On(SkipBlackBands);
        FLooksAtLines = On(SkipOutside) || On(SkipBlackLines) || On(StopWhenBlack);
        FDecides = (FPassesOver || FLooksAtLines || On(LookAhead) || On(LookAheadBands)) &&
                   !((On(SkipRepeats) || On(StampShapes)) && RND <= 1) && Width > 0 && Height > 0;
        FLooksAtBlack = On(SkipBlackBlocks) || On(SkipBlackBoxes) || On(SkipBlackBands) || On(LookAhead) ||
                        On(LookAheadBands) || On(SkipBlackLines) || On(StopWhenBlack);
    }

    bool On(TTreeShortcut S) const { return FShortcuts.Has(S); }
    // Whether any shortcut that passes over whole subtrees is on.
    bool PassesOver() const { return FPassesOver; }
    // Whether any shortcut that may pass over a single line is on.
    bool LooksAtLines() const { return FLooksAtLines; }
    // Whether any shortcut that asks what is black is on.
    bool LooksAtBlack() const { return FLooksAtBlack; }

    // A last generation whose lines are at most this long, and any line as short, is drawn
    // without a look at what is black: the look costs more than its few pixels.
    static constexpr std::int64_t SmallLine = 8;
    static bool Small(std::int32_t Below, std::int64_t NL) { return Below == 0 && NL <= SmallLine && NL >= -SmallLine; }
    // A last generation whose branch and twigs, NL long from (X, Y), are all shorter than a
    // small line along both axes, and whose ends all lie on the raster of Width x Height
    // (each within NL of the one before, along either axis), has no line that can be passed
    // over: it is drawn without a look at any of its lines.
    static bool Plain(std::int64_t NL, std::int64_t X, std::int64_t Y, std::int32_t Width, std::int32_t Height)
    {
        const std::int64_t Reach = 2 * (NL < 0 ? -NL : NL);
        return Reach < 2 * SmallLine && X >= Reach && Y >= Reach && X + Reach < Width && Y + Reach < Height;
    }
    // The narrower reach along an axis is worth working out only where every branch and twig
    // keeps near the other axis: a |cos| (or |sin|) below a half.
    static bool ReachAlongPays(Extended Most) { return Most < 0.5L; }
    // A box is looked at tile by tile only while that is cheap next to walking its subtree.
    static constexpr std::int32_t MaxBoxTiles = 64;
    // A band is made only round a subtree with generations below its branch, and is looked at
    // only while narrow and not across too many rows; followed ahead, only up to six generations.
    static constexpr std::int32_t MinBandBelow = 1;
    static constexpr std::int32_t MaxBandLookBelow = 6;
    static constexpr double MaxBandWidth = 64;
    static constexpr std::int64_t MaxBandRows = 256;
    // A band followed ahead is made of the very lines, and is worth looking at down the whole
    // raster.
    static std::int64_t MaxBandLookRows(std::int32_t Height) { return std::max<std::int64_t>(MaxBandRows, Height); }
    // A subtree is followed ahead to the box of its ends up to two generations below its branch.
    static constexpr std::int32_t MaxBoxLookBelow = 2;
    // A subtree is looked up among the shapes (TreeShapes.h) from two generations below its
    // branch on: a smaller one's three or seven lines cost about what the look costs.
    static constexpr std::int32_t MinShapeBelow = 2;
    // What the look in the table of shapes costs, and what making or stamping a shape costs:
    // a line's work for every 8 of its 64-pixel words gone over and every 8 pixels lit.
    static constexpr std::int64_t ShapeLookCost = 2;
    static std::int64_t ShapeCost(std::int64_t Words, std::int64_t Pixels) { return 1 + Words / 8 + Pixels / 8; }
    // A shape is made only where going over the words of the subtree's whole box (Words) costs
    // at most a quarter of what a stamp saves, Worth: its pixels cost no more than its lines'.
    static bool ShapePays(std::int64_t Words, std::int64_t Worth) { return 4 * ShapeCost(Words, 0) <= Worth; }

    // What passing over a subtree of Below generations whose branch is NL long saves, in lines
    // drawn: its lines, the longer ones counting for more, as far as they can run inside the
    // subtree's box cut to the raster, Span pixels at its widest (0 where it is empty).
    std::int64_t Worth(std::int32_t Below, std::int64_t NL, std::int64_t Span) const;
    // What a single line of Length pixels along its longer axis is worth so.
    std::int64_t LineWorth(std::int64_t Length) const { return 1 + std::min(Length, FLongestLine) / 16; }
    // What following such a line's tiles costs: a tile's look for every 8 of its pixels, with
    // the work of finding them, a little more than drawing the line, so that it runs on only
    // where nearly every look finds the line black.
    std::int64_t LineTilesCost(std::int64_t Length) const { return 2 + std::min(Length, FLongestLine) / 16; }
    // What following a subtree ahead costs: half a line for each of its lines, whose ends it
    // works out as drawing does, lighting no pixel (taken at a whole line, the subtrees of six
    // generations that walk with their checks weigh the looks that pay there as not paying).
    static std::int64_t LookCost(std::int32_t Below);

    // Whether check C is to run at Where (a depth, or a line's length) now.
    bool Asks(TTreeCheck C, std::int32_t Where)
    {
        TLedger& L = Ledger(C, Where);
        if (L.Wait == 0)
            return true;
        --L.Wait;
        return false;
    }
    // What check C, having run at Where, cost and saved (in line with the walk's every check;
    // only a check that has fallen behind goes on to Behind).
    void Paid(TTreeCheck C, std::int32_t Where, std::int64_t Cost, std::int64_t Saved)
    {
        if (FWalking && C != TTreeCheck::Walk) {
            FCost = std::min(FCost + Cost, LedgerLimit);
            // The arcs' box and the look at what is black are parts of the question whether a
            // subtree can be passed over, whose worth PassOver counts once.
            if (C != TTreeCheck::ArcBox && C != TTreeCheck::Black)
                FSaved = std::min(FSaved + Saved, LedgerLimit);
        }
        TLedger& L = Ledger(C, Where);
        L.Cost += Cost;
        L.Saved += Saved;
        if (L.Cost >= LedgerLimit || L.Saved >= LedgerLimit) {
            L.Cost /= 2;
            L.Saved /= 2;
        }
        if (L.Saved >= L.Cost)
            L.Gap = 0;
        else
            Behind(L, C, Cost, Saved);
    }
    // Runs Look (which says whether what it looked at can be passed over) as check C at Where
    // where the policy asks for it, and notes that it cost Cost and, on true, saved Worth.
    template <typename TLook>
    bool Try(TTreeCheck C, std::int32_t Where, std::int64_t Cost, std::int64_t Worth, TLook&& Look)
    {
        if (!Asks(C, Where))
            return false;
        const bool Passed = Look();
        Paid(C, Where, Cost, Passed ? Worth : 0);
        return Passed;
    }

    // The look at whether all the tree can reach is black, after which nothing it draws can
    // change a pixel: taken once in AreaLines lines. It costs a pixel while the first white
    // pixel of the area stays white, and each pixel of the area once in the whole walk
    // (TBlackArea), so the walk ends at most AreaLines lines after the area has turned black.
    // Asked before Lines more are drawn.
    static constexpr std::int64_t AreaLines = 64;
    bool AsksArea(std::int64_t Lines = 1)
    {
        if ((FLinesSinceArea += Lines) < AreaLines)
            return false;
        FLinesSinceArea = 0;
        return true;
    }

    // The checks inside a subtree of DecidedBelow generations are weighed together with the
    // walk's asks there (TTreeCheck::Walk, on the same waits as any check, but the longest
    // MaxWalkWait, and a try that saved less than it cost counting as one that saved nothing):
    // the subtree is walked with its checks while, over the subtrees walked so, they saved at
    // least what they and the asks cost (a subtree passed over counting once, not again for the
    // arcs' box and the look at what is black that let it be), and drawn plain otherwise,
    // nothing asked, as the angle table alone draws it. The asks cost a quarter of a line for
    // each line drawn (a look in a ledger and a few tests on every call and every line: about
    // 60 instructions a call, where a short line costs about 220). Six generations make the
    // decision once in 127 calls, and
    // the walk above them, where passing over saves most, keeps all its asks. With RND 0 or 1
    // every subtree is noted for its repeats and its shape, which a plain one is not: there, and
    // without a raster (Width or Height 0), nothing is decided and the walk always asks.
    static constexpr std::int32_t DecidedBelow = 6;
    bool Decides(std::int32_t Below) const { return Below == DecidedBelow && FDecides; }
    // Whether the subtree of Below generations (one that Decides) is walked with its checks;
    // drawn plain, its lines count towards the look at the whole area.
    bool Walks(std::int32_t Below);
    // Once the subtree walked with its checks is done.
    void Walked(std::int32_t Below);
    // A subtree of Below generations passed over without a check of its own (a repeat).
    void PassedOver(std::int32_t Below, std::int64_t NL);
    // What the asks cost over a subtree of Below generations walked with its checks.
    static std::int64_t AskCost(std::int32_t Below);

    // The longest wait between two tries of a check that does not pay.
    static constexpr std::int64_t MaxWait = 1024;
    // The same for the walk with checks over a subtree, whose ask stands for the asks of all
    // its calls.
    static constexpr std::int64_t MaxWalkWait = 16;

private:
    struct TLedger {
        std::int64_t Cost = 0, Saved = 0;
        std::int64_t Wait = 0, Gap = 0;
    };
    // Sums kept below this are far from overflowing whatever is added to them.
    static constexpr std::int64_t LedgerLimit = std::int64_t{1} << 61;
    // The wait of a check whose ledger has fallen behind, after a try that cost Cost and saved Saved.
    static void Behind(TLedger& L, TTreeCheck C, std::int64_t Cost, std::int64_t Saved);
    TLedger& Ledger(TTreeCheck C, std::int32_t Where)
    {
        auto& Depths = FLedgers[static_cast<std::size_t>(C)];
        const auto I = static_cast<std::size_t>(Where < 0 ? 0 : Where);
        if (I >= Depths.size())
            Depths.resize(I + 1);
        return Depths[I];
    }

    TTreeShortcuts FShortcuts;
    std::int64_t FLongestLine;
    bool FPassesOver, FLooksAtLines, FLooksAtBlack, FDecides;
    std::vector<TLedger> FLedgers[static_cast<std::size_t>(TTreeCheck::Count)];
    std::int64_t FLinesSinceArea = 0;
    // What the checks have cost and saved in the subtree now walked with them, if any.
    bool FWalking = false;
    std::int64_t FCost = 0, FSaved = 0;
};

}  // namespace figures
