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
    // Slow after the walk's checks had grown: huge angles with RND near 800,000 (the picture
    // turns all black part way), one child straight on and the other turning back, nearly
    // parallel lines with RND 2, and a tree whose every segment goes to the raster.
    {"huge_angles_rnd_792690", {0, 1734866785, -122, 792690, -7}, true},
    {"straight_and_turning_back_rnd_13", {0, 181, 720, 13, 13}, true},
    {"nearly_parallel_rnd_2", {0, 359, 1, 2, -3}, true},
    {"every_segment_drawn_rnd_2", {0, -901590121, 1, 2, 4}, true},
    // The slowest of the search aimed at a straight child with a folding one, nearly parallel
    // turns with RND 1 to 3 and huge angles with RND near the largest (--tree_search=120,
    // ranked at Age 22).
    {"searched_huge_codirectional_rnd_905801", {0, -1577801739, 1577801738, 905801, 409}, true},
    {"searched_huge_codirectional_rnd_937608", {0, 404888986, -404888988, 937608, -1434}, true},
    {"searched_huge_codirectional_rnd_899698", {0, 1767832289, -1767832287, 899698, 2101}, true},
    {"searched_straight_and_fold_361_179_rnd_172", {0, 361, 179, 172, 29}, true},
};
