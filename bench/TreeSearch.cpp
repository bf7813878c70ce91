#include "TreeSearch.h"

#include "figures/Raster.h"
#include "figures/Tree.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 473;

double Milliseconds(figures::TRasterCanvas& Canvas, const figures::TTreeFields& Fields)
{
    figures::TTreeState State;
    const auto Start = std::chrono::steady_clock::now();
    figures::RunTree(Canvas, AreaWidth, AreaHeight, Fields, State);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
}

// Fields aimed at the families that made slow trees: one child straight on and the other
// folding back (near 0 and near 180 degrees, mod 360, either way round), nearly parallel turns
// with RND 1 to 3 (every path one long, thin polyline), huge angles with RND near the largest;
// and, less often, the families of earlier searches: folds near 180 degrees both ways, two
// turns that keep one direction sequence (R = -L mod 360), huge angles and anything at all,
// RND spread over its whole range on a log scale. Height short or tall, of either sign, up to
// the largest.
figures::TTreeFields RandomFields(std::mt19937_64& Rng)
{
    auto Pick = [&](std::int64_t Lo, std::int64_t Hi) {
        return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(Lo, Hi)(Rng));
    };
    auto Turns = [&] { return 360 * Pick(-3, 3); };
    // log-uniform over 1..TreeRndMax + 1, less one: 0 as often as the rest of its decade.
    const double Log = std::uniform_real_distribution<double>(0, std::log(figures::TreeRndMax + 1.0))(Rng);
    figures::TTreeFields Fields;
    Fields.RND = std::min(static_cast<std::int32_t>(std::exp(Log)) - 1, figures::TreeRndMax);
    switch (Pick(0, 8)) {
        case 0:
        case 1: {  // one child straight on, the other folding back
            const std::int32_t Straight = Turns() + Pick(-2, 2), Fold = 180 + Turns() + Pick(-3, 3);
            const bool LeftStraight = Pick(0, 1) == 0;
            Fields.LeftAngle = LeftStraight ? Straight : Fold;
            Fields.RightAngle = LeftStraight ? Fold : Straight;
            break;
        }
        case 2:
        case 3:  // nearly parallel turns, RND 1 to 3
            Fields.LeftAngle = Turns() + Pick(-3, 3);
            Fields.RightAngle = Turns() + Pick(-3, 3);
            Fields.RND = Pick(1, 3);
            break;
        case 4:
        case 5:  // huge angles, RND near the largest
            Fields.LeftAngle = Pick(INT32_MIN, INT32_MAX);
            Fields.RightAngle = Pick(0, 1) == 0 ? -Fields.LeftAngle + Pick(-2, 2) : Pick(INT32_MIN, INT32_MAX);
            Fields.RND = Pick(figures::TreeRndMax - 150000, figures::TreeRndMax);
            break;
        case 6:  // folding back both ways
            Fields.LeftAngle = 180 + Turns() + Pick(-3, 3);
            Fields.RightAngle = 180 + Turns() + Pick(-3, 3);
            break;
        case 7: {  // one direction sequence
            Fields.LeftAngle = Pick(0, 1) == 0 ? Pick(-720, 720) : Pick(INT32_MIN + 1, INT32_MAX);
            const std::int64_t Right = -static_cast<std::int64_t>(Fields.LeftAngle) + 360 * Pick(-2, 2);
            Fields.RightAngle = static_cast<std::int32_t>(std::clamp<std::int64_t>(Right, INT32_MIN, INT32_MAX));
            break;
        }
        default:
            Fields.LeftAngle = Pick(-720, 720);
            Fields.RightAngle = Pick(-720, 720);
            break;
    }
    const double HeightLog = std::uniform_real_distribution<double>(0, std::log(figures::TreeHeightMax + 1.0))(Rng);
    Fields.Height = (static_cast<std::int32_t>(std::exp(HeightLog)) - 1) * (Pick(0, 3) == 0 ? -1 : 1);
    return Fields;
}

}  // namespace

void SearchSlowTrees(std::int32_t Trials)
{
    // Deep enough that the families whose cost doubles with every Age stand out.
    constexpr std::int32_t ScreenAge = 22;
    constexpr std::size_t Keep = 6;
    std::mt19937_64 Rng(20261222);
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    std::vector<std::pair<double, figures::TTreeFields>> Found;
    for (std::int32_t Trial = 0; Trial < Trials; ++Trial) {
        figures::TTreeFields Fields = RandomFields(Rng);
        Fields.Age = ScreenAge;
        Found.emplace_back(Milliseconds(Canvas, Fields), Fields);
    }
    std::sort(Found.begin(), Found.end(), [](const auto& A, const auto& B) { return A.first > B.first; });
    Found.resize(std::min(Found.size(), Keep));
    std::printf("The slowest of %d random trees at Age %d, again at Age %d:\n", Trials, ScreenAge, figures::TreeAgeMax);
    for (auto& [Screened, Fields] : Found) {
        Fields.Age = figures::TreeAgeMax;
        std::printf("  angles %d / %d, RND %d, Height %d: %.1f ms, then %.1f ms\n", Fields.LeftAngle, Fields.RightAngle,
                    Fields.RND, Fields.Height, Screened, Milliseconds(Canvas, Fields));
    }
}
