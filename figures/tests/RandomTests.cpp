/*
 * Checks the random sequence behind the tree: every draw moves the seed to seed * 134775813 + 1
 * modulo 2^32 and returns the upper half of the new seed times the bound. Draws are compared with
 * values worked out from that rule, and Skip is held against drawing one by one, against the full
 * period and against itself in parts. A tree state carries its generator along, so replacing the
 * state restarts the sequence.
 */
#include "figures/Random.h"
#include "figures/Tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using figures::TRandom;

TEST(Random, FirstDrawsOfTenAfterStart)
{
    figures::TTreeState State;
    std::vector<std::uint32_t> Draws;
    for (int I = 0; I < 8; ++I)
        Draws.push_back(State.Random.Next(10));
    // The seeds behind the first two draws are 1 and 134775814; ten times either is still below
    // 2^32, so the upper half is 0.
    EXPECT_EQ(Draws, (std::vector<std::uint32_t>{0, 0, 8, 2, 2, 6, 3, 1}));
}

TEST(Random, SeedFollowsTheCongruence)
{
    TRandom Sequence;
    Sequence.Next(7);
    EXPECT_EQ(Sequence.Seed(), 1u);
    Sequence.Next(7);
    EXPECT_EQ(Sequence.Seed(), 134775814u);
    Sequence.Next(7);
    // The product is formed in 64 bits and then cut to its low 32, which is the reduction modulo
    // 2^32.
    EXPECT_EQ(Sequence.Seed(), static_cast<std::uint32_t>(134775814ull * 134775813ull + 1));
}

TEST(Random, ZeroBoundGivesZeroAndStillAdvances)
{
    TRandom WithZero, WithTen;
    for (int I = 0; I < 5; ++I) {
        // The bound affects the result but not the seed, so a sequence drawn with bound 0 stays in
        // step with one drawn with 10.
        EXPECT_EQ(WithZero.Next(0), 0u);
        WithTen.Next(10);
        EXPECT_EQ(WithZero.Seed(), WithTen.Seed());
    }
}

TEST(Random, DrawsStayBelowTheBound)
{
    for (const std::uint32_t N : {1u, 2u, 3u, 10u, 1000000u, 0x80000000u, 0xFFFFFFFFu}) {
        TRandom Sequence(0xDEADBEEF);
        for (int I = 0; I < 1000; ++I)
            ASSERT_LT(Sequence.Next(N), N) << "N = " << N;
    }
}

TEST(Random, ADrawIsTheUpperHalfOfSeedTimesBound)
{
    TRandom Sequence(0xFFFFFFFEu);  // the next seed is 0xFFFFFFFE * 134775813 + 1 mod 2^32
    // Unsigned arithmetic wraps here: 0xFFFFFFFE acts as -2, giving -269551625, which is
    // 4025415671 modulo 2^32.
    const std::uint32_t Next = 0xFFFFFFFEu * 134775813u + 1u;
    EXPECT_EQ(Sequence.Next(0xFFFFFFFFu), static_cast<std::uint32_t>((std::uint64_t{Next} * 0xFFFFFFFFu) >> 32));
}

struct TSkipCase {
    const char* Name;
    std::uint32_t Seed;
    std::uint64_t Count;
};

void PrintTo(const TSkipCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class RandomSkip : public testing::TestWithParam<TSkipCase> {};

TEST_P(RandomSkip, EqualsThatManyDraws)
{
    const TSkipCase& Case = GetParam();
    TRandom Skipped(Case.Seed), Drawn(Case.Seed);
    Skipped.Skip(Case.Count);
    for (std::uint64_t I = 0; I < Case.Count; ++I)
        Drawn.Next(10);
    EXPECT_EQ(Skipped.Seed(), Drawn.Seed());
}

// The counts include none, a single set bit (1024) and a run of set bits (1023). In a tree of age
// 20 the 2^19 - 1 calls above the last level draw two lengths each, which makes 2^20 - 2.
INSTANTIATE_TEST_SUITE_P(Counts, RandomSkip,
                         testing::Values(TSkipCase{"none", 0, 0}, TSkipCase{"one", 0, 1}, TSkipCase{"two", 0, 2},
                                         TSkipCase{"three_from_elsewhere", 0x12345678, 3},
                                         TSkipCase{"a_power_of_two", 77, 1024},
                                         TSkipCase{"one_less_than_a_power_of_two", 77, 1023},
                                         TSkipCase{"a_tree_of_age_20", 0, (1u << 20) - 2},
                                         TSkipCase{"odd_and_large", 0xFFFFFFFF, 3000001}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Random, SkipOverTheWholePeriodReturns)
{
    // Multiplier 1 mod 4 and an odd increment: the sequence runs through all 2^32 seeds.
    for (const std::uint32_t Seed : {0u, 1u, 0xCAFEBABEu}) {
        TRandom Sequence(Seed);
        Sequence.Skip(std::uint64_t{1} << 32);
        EXPECT_EQ(Sequence.Seed(), Seed);
        TRandom Half(Seed);
        Half.Skip(std::uint64_t{1} << 31);
        // Coming back after 2^32 steps would also hold for a shorter period; half way round the
        // seed must still differ.
        EXPECT_NE(Half.Seed(), Seed);
    }
    TRandom Long(5), Short(5);
    // Three full turns cancel out and leave 17 steps. The count does not fit in 32 bits, so
    // cutting it short would go unnoticed only because whole turns vanish.
    Long.Skip((std::uint64_t{3} << 32) + 17);
    Short.Skip(17);
    EXPECT_EQ(Long.Seed(), Short.Seed());
}

TEST(Random, SkipsAddUp)
{
    TRandom Once(9), Twice(9);
    Once.Skip(123456789);
    Twice.Skip(123456000);
    Twice.Skip(789);
    EXPECT_EQ(Once.Seed(), Twice.Seed());
}

TEST(Random, ATreeStateRunsOnAndAFreshOneStartsAfresh)
{
    figures::TTreeState State;
    const std::uint32_t First = State.Random.Next(1000000);
    const std::uint32_t Second = State.Random.Next(1000000);
    EXPECT_EQ(State.Random.Seed(), 134775814u);
    // Assigning a new state puts the seed back to 0, so the same two draws must come again.
    State = figures::TTreeState();
    EXPECT_EQ(State.Random.Seed(), 0u);
    EXPECT_EQ(State.Random.Next(1000000), First);
    EXPECT_EQ(State.Random.Next(1000000), Second);
}

}  // namespace
