#include "figures/TreePolicy.h"

#include <algorithm>

namespace figures {

namespace {

constexpr std::int32_t DeepestShift = 40;

std::int64_t LinesOf(std::int32_t Below)
{
    // The branch and every call below it draw a line, the last generation two twigs more.
    return (std::int64_t{4} << std::clamp(Below, 0, DeepestShift)) - 1;
}

}  // namespace

std::int64_t TTreePolicy::Worth(std::int32_t Below, std::int64_t NL, std::int64_t Span) const
{
    return LinesOf(Below) * LineWorth(std::min(NL < 0 ? -NL : NL, Span));
}

std::int64_t TTreePolicy::LookCost(std::int32_t Below)
{
    return LinesOf(Below) / 2;
}

std::int64_t TTreePolicy::AskCost(std::int32_t Below)
{
    return LinesOf(Below) / 4;
}

bool TTreePolicy::Walks(std::int32_t Below)
{
    if (!Asks(TTreeCheck::Walk, 0)) {
        FLinesSinceArea += LinesOf(Below);
        return false;
    }
    FCost = FSaved = 0;
    FWalking = true;
    return true;
}

void TTreePolicy::Walked(std::int32_t Below)
{
    FWalking = false;
    Paid(TTreeCheck::Walk, 0, FCost + AskCost(Below), FSaved);
}

void TTreePolicy::PassedOver(std::int32_t Below, std::int64_t NL)
{
    if (FWalking)
        FSaved = std::min(FSaved + Worth(Below, NL, NL < 0 ? -NL : NL), LedgerLimit);
}

void TTreePolicy::Behind(TLedger& L, TTreeCheck C, std::int64_t Cost, std::int64_t Saved)
{
    // Wait longer after a try that saved nothing, less long after one that saved some. A
    // subtree walked with checks costs its asks whatever they find, so there a try that saved
    // less than it cost counts as one that saved nothing.
    const bool Walk = C == TTreeCheck::Walk;
    const bool Saving = Walk ? Saved >= Cost : Saved > 0;
    L.Gap = Saving ? std::max<std::int64_t>(L.Gap / 2, 1)
                   : std::min(std::max<std::int64_t>(L.Gap * 2, 1), Walk ? MaxWalkWait : MaxWait);
    L.Wait = L.Gap;
}

}  // namespace figures
