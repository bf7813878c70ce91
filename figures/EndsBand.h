#pragma once

// The band round the lines a subtree actually draws, from the very points they run between
// (not part of the core's interface): a walk that follows a subtree ahead without drawing
// collects its ends here, measured from the subtree's base along its branch's unit direction
// (UX, UY) and across it (across meaning (-UY, UX)), and asks whether the pixels of the band
// are black. Where a subtree folds back and forth along its branch, this band keeps to the
// lines themselves, where the box of the same ends along the axes takes in the white beside
// them.
//
// Why the band holds every pixel the lines light. The band of the ends is convex and holds
// every end, so it holds every point of every line between them. A line lights, at each whole
// number U along its major axis, the pixel at the whole number nearest to the ideal line's
// minor coordinate there (LineModel.h): the pixel's centre is a point of the line moved along
// the minor axis by D, |D| <= 1/2. Along (UX, UY), and across it, a move of D along an axis
// moves the measure by D UX or D UY, at most 1/2 either way, as |UX|, |UY| <= 1. So every
// lit pixel's centre lies in the band widened by a half on each side. The measures are
// doubles: each end's coordinates differ from the base's by less than 2^33, so each product
// and sum is exact to within 2^-18, and Margin is far above that.

#include "figures/TreeBounds.h"

#include <algorithm>
#include <cstdint>

namespace figures {

class TEndsBand {
public:
    TEndsBand(std::int32_t X, std::int32_t Y, double UX, double UY) : FX(X), FY(Y), FUX(UX), FUY(UY) {}

    void Add(std::int32_t X, std::int32_t Y)
    {
        const auto DX = static_cast<double>(std::int64_t{X} - FX), DY = static_cast<double>(std::int64_t{Y} - FY);
        const double U = DX * FUX + DY * FUY, V = DY * FUX - DX * FUY;
        FU0 = std::min(FU0, U);
        FU1 = std::max(FU1, U);
        FV0 = std::min(FV0, V);
        FV1 = std::max(FV1, V);
    }

    // The band, the base included, that holds the centre of every pixel the lines between
    // the points added (and the base) can light.
    TBand Lit() const
    {
        constexpr double Widening = 0.5 + Margin;
        return {std::min(FU0, 0.0) - Widening, std::max(FU1, 0.0) + Widening, std::min(FV0, 0.0) - Widening,
                std::max(FV1, 0.0) + Widening};
    }

    static constexpr double Margin = 1e-4;

private:
    std::int32_t FX, FY;
    double FUX, FUY;
    double FU0 = 0, FU1 = 0, FV0 = 0, FV1 = 0;
};

}  // namespace figures
