#pragma once

#include "figures/Tree.h"

// The slowest tree fields found at the deepest Age (bench/TreeBench.cpp, BM_TreeSlowest, says
// how they were found), for the command's time and for the time a stop takes.
struct TSlowTree {
    const char* Name;
    figures::TTreeFields Fields;  // Age is TreeAgeMax wherever it is used
    bool Once;                    // too slow for Google Benchmark's repeated runs
};

inline constexpr TSlowTree SlowestTrees[] = {
    {"nearly_parallel_rnd_10", {0, 359, 1, 10, 5}, true},
    {"nearly_parallel_rnd_30", {0, 359, 1, 30, -120}, true},
    {"nearly_parallel_rnd_3", {0, 359, 1, 3, 5}, true},
    {"turning_back_rnd_10", {0, 181, 179, 10, 5}, true},
    {"huge_angles_rnd_100", {0, 2147483647, -2147483647, 100, 400}, false},
    {"huge_angles_rnd_30", {0, 2147483647, -2147483647, 30, 120}, false},
    {"wide_angles_rnd_100", {0, 120, 120, 100, -120}, false},
    {"lopsided_rnd_30", {0, 5, 170, 30, 120}, false},
    {"flipping_rnd_10000", {0, 180, 180, 10000, 120}, false},
    {"right_angles_rnd_10000", {0, 90, 90, 10000, 120}, false},
    {"rnd_1_tall", {0, 120, 120, 1, 400}, false},
    {"rnd_2", {0, 25, 25, 2, 120}, false},
    {"largest_values", {0, 25, 25, 1000000, 1000000}, false},
    {"searched_180_178_rnd_24", {0, 180, 178, 24, 178}, true},
    {"searched_181_179_rnd_33", {0, 181, 179, 33, 29}, true},
    // The slowest of the search aimed at folds, one direction sequence, whole turns and huge
    // angles (--tree_search=150, ranked at Age 22), with RND near the largest.
    {"searched_huge_codirectional_rnd_938897", {0, -1361766754, 1361767474, 938897, 344}, true},
    {"searched_110_610_rnd_610306", {0, 110, 610, 610306, 2096}, true},
    {"searched_199_919_rnd_870980", {0, 199, -919, 870980, 1}, true},
    {"searched_fold_182_537_rnd_829238", {0, -182, -537, 829238, 1282}, true},
};
