#include "TreeSearch.h"

#include "figures/Raster.h"
#include "figures/Tree.h"

#include <algorithm>
#include <chrono>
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

// Angles near the folds that made slow trees before (0, 90, 180, 360 and their neighbours) as
// often as anywhere; RND small or large; Height short or tall, either sign.
figures::TTreeFields RandomFields(std::mt19937_64& Rng)
{
    auto Pick = [&](std::int64_t Lo, std::int64_t Hi) {
        return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(Lo, Hi)(Rng));
    };
    auto Angle = [&] {
        constexpr std::int32_t Folds[] = {0, 1, 90, 179, 180, 181, 270, 359, 360};
        switch (Pick(0, 2)) {
            case 0: return Folds[Pick(0, 8)] + Pick(-2, 2);
            case 1: return Pick(-720, 720);
            default: return Pick(INT32_MIN, INT32_MAX);
        }
    };
    figures::TTreeFields Fields;
    Fields.LeftAngle = Angle();
    Fields.RightAngle = Angle();
    Fields.RND = Pick(0, 1) == 0 ? Pick(0, 40) : Pick(0, 10000);
    Fields.Height = Pick(0, 1) == 0 ? Pick(-40, 40) : Pick(-400, 400);
    return Fields;
}

}  // namespace

void SearchSlowTrees(std::int32_t Trials)
{
    constexpr std::int32_t ScreenAge = 18;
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
