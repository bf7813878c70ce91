#pragma once

#include "figures/LineModel.h"

#include <cstdint>

namespace figures {

// A line's pixels along its major axis U (a TMajorLine, LineModel.h, walked on a buffer),
// once clipping has found the first and the last of them: one pixel on every step along U,
// and a step along V wherever the error passes the threshold. The error runs towards
// Threshold the same way for rising and falling lines: E lies in (Threshold - Den, Threshold]
// at every pixel and gains Gain a step; a step along V happens when it passes Threshold (0
// when rising, -1 when falling, which keeps exact halves on the smaller V either way), and
// takes Den off again.
struct TLineSteps {
    std::int64_t Index;    // the first pixel
    std::int64_t UStride;  // the index step along U
    std::int64_t VStep;    // the index step along V, in the line's direction
    std::int64_t E;        // the error at the first pixel
    std::int64_t Gain, Den, Threshold;  // 0 <= Gain <= Den
    std::int64_t Count;                 // pixels to light, >= 0
};

// The steps along U, and the error's gain, scale and threshold, for walking Line on a buffer
// with these index steps along U and V; the first pixel, its error and the count are the
// walk's to set.
constexpr TLineSteps StepsFor(const TMajorLine& Line, std::int64_t UStride, std::int64_t VStride)
{
    const bool Rising = Line.DV >= 0;
    return {0, UStride, Rising ? VStride : -VStride, 0, 2 * (Rising ? Line.DV : -Line.DV), 2 * Line.DU, Rising ? 0 : -1, 0};
}

// The last pixel of a walk and its error.
struct TLineEnd {
    std::int64_t Index, E;
};

// One error step per pixel from the first pixel on: the plain statement of the walk.
inline void WalkLine(std::uint32_t* Pixels, const TLineSteps& Steps, std::uint32_t Pen)
{
    std::int64_t Index = Steps.Index, E = Steps.E;
    for (std::int64_t Count = Steps.Count; Count > 0; --Count) {
        Pixels[Index] = Pen;
        E += Steps.Gain;
        // Without a branch: the steps along V of a slanted line follow no pattern a predictor learns.
        const std::int64_t Carry = -static_cast<std::int64_t>(E > Steps.Threshold);  // all ones on a step along V
        E -= Steps.Den & Carry;
        Index += Steps.UStride + (Steps.VStep & Carry);
    }
}

// The same pixels walked from both ends at once, the first half forwards and the second half
// backwards from Last, until they meet. Each step waits on the error of the step before it;
// two walks that do not wait on each other keep the processor twice as busy. Stepping back
// undoes a forward step: the error loses Gain, and when that leaves it at Threshold - Den or
// below, the step along V is undone too and Den comes back, which puts it again in
// (Threshold - Den, Threshold], the one place where the error of a pixel can lie.
inline void WalkLineFromBothEnds(std::uint32_t* Pixels, const TLineSteps& Steps, TLineEnd Last, std::uint32_t Pen)
{
    std::int64_t Index = Steps.Index, E = Steps.E;
    std::int64_t Back = Last.Index, F = Last.E;
    // Each step asks its question of the error before the step, so that the comparison runs
    // beside the additions rather than after them.
    const std::int64_t StepsUpAbove = Steps.Threshold - Steps.Gain;             // E + Gain > Threshold
    const std::int64_t StepsBackFrom = Steps.Threshold - Steps.Den + Steps.Gain;  // F - Gain <= Threshold - Den
    const std::int64_t Along = Steps.UStride, Across = Steps.UStride + Steps.VStep;
    const std::int64_t Gain = Steps.Gain, Slip = Steps.Gain - Steps.Den;
    for (std::int64_t Pairs = Steps.Count / 2; Pairs > 0; --Pairs) {
        Pixels[Index] = Pen;
        Pixels[Back] = Pen;
        // A step along V is as likely as not on a slanted line: the hint keeps the compiler
        // from laying the loop out for one side.
        const bool Up = __builtin_expect_with_probability(E > StepsUpAbove, 1, 0.5);
        E += Up ? Slip : Gain;
        Index += Up ? Across : Along;
        const bool Down = __builtin_expect_with_probability(F <= StepsBackFrom, 1, 0.5);
        F -= Down ? Slip : Gain;
        Back -= Down ? Across : Along;
    }
    if (Steps.Count % 2 != 0)
        Pixels[Index] = Pen;  // the middle pixel, which both walks have reached
}

}  // namespace figures
