/*
 * Checks the number handling that the figures rest on: rounding to whole numbers, the 32-bit limit
 * on coordinates, the precision of the constants and the floating-point mode. The rounding cases
 * come from a table, one test for each row. The mode test is built for x86 only, since it reads
 * and writes the x87 control word; it spoils the mode of its own thread, lets SetArithmeticMode
 * repair it, and then measures a thread started afterwards.
 */
#include "figures/Numerics.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cfenv>
#include <limits>
#include <stdexcept>
#include <thread>

namespace {

using figures::Extended;

struct TRoundCase {
    const char* Name;
    Extended X;
    std::int64_t Expected;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const TRoundCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class RoundTest : public testing::TestWithParam<TRoundCase> {};

TEST_P(RoundTest, GoesToNearestAndHalvesToEven)
{
    EXPECT_EQ(figures::Round(GetParam().X), GetParam().Expected);
}

// The L suffix matters: as doubles, the two values beside one half would both become 0.5 and round
// to 0, so just_above_half could not give 1.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTest,
                         testing::Values(TRoundCase{"half_up_to_even", 87.5L, 88}, TRoundCase{"half_down_to_even", 242.5L, 242},
                                         TRoundCase{"corner_x", 352.5L, 352}, TRoundCase{"corner_y", 367.5L, 368},
                                         TRoundCase{"zero_half", 0.5L, 0}, TRoundCase{"negative_half", -2.5L, -2},
                                         TRoundCase{"negative_odd_half", -3.5L, -4},
                                         TRoundCase{"just_below_half", 0.49999999999999999997L, 0},
                                         TRoundCase{"just_above_half", 0.50000000000000000003L, 1},
                                         TRoundCase{"large", 2147483646.5L, 2147483646}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(RoundCoordinate, RefusesWhatDoesNotFitThirtyTwoBits)
{
    // The limit applies after rounding: 2147483647.4 comes down to the largest 32-bit value, while
    // 2147483647.5 is a tie that goes to the even 2147483648 and no longer fits.
    EXPECT_EQ(figures::RoundCoordinate(2147483647.4L), 2147483647);
    EXPECT_EQ(figures::RoundCoordinate(-2147483648.5L), -2147483648);
    EXPECT_THROW(figures::RoundCoordinate(2147483647.5L), std::range_error);
    EXPECT_THROW(figures::RoundCoordinate(-2147483649.0L), std::range_error);
    EXPECT_THROW(figures::RoundCoordinate(std::numeric_limits<Extended>::quiet_NaN()), std::range_error);
    EXPECT_THROW(figures::RoundCoordinate(std::numeric_limits<Extended>::infinity()), std::range_error);
}

TEST(Constants, HaveTheirStatedPrecision)
{
    // 0.2 and pi/2 as extended values: their double roundings differ from them.
    EXPECT_NE(static_cast<Extended>(static_cast<double>(figures::Fifth)), figures::Fifth);
    EXPECT_NE(static_cast<Extended>(static_cast<double>(figures::HalfPi)), figures::HalfPi);
    EXPECT_EQ(figures::DegToRad, 0.017453292519943295);
    // The product is taken in extended precision and rounded to double once, at the end.
    EXPECT_EQ(figures::StartAngle, static_cast<double>(3 * figures::HalfPi));
}

#if defined(__i386__) || defined(__x86_64__)

constexpr unsigned short PrecisionBits = 0x0300;  // of the x87 control word
// Both precision bits set select a 64-bit significand; the upper one alone selects 53 bits.
constexpr unsigned short ExtendedPrecision = 0x0300;
constexpr unsigned short DoublePrecision = 0x0200;

// The defaults match none of the expected values, so a mode that was not measured cannot pass for
// a good one.
struct TArithmeticMode {
    unsigned short Precision = 0;
    int Rounding = -1;
    Extended Sum = -1;  // 1 + 2^-60 - 1: 2^-60 in extended precision, 0 or 2^-52 in double
};

TArithmeticMode ModeHere()
{
    unsigned short ControlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(ControlWord));
    // Volatile operands make the addition happen at run time, in the current mode, rather than
    // being folded by the compiler.
    volatile Extended One = 1, Tiny = 0x1p-60L;
    const Extended Sum = One + Tiny;
    return {static_cast<unsigned short>(ControlWord & PrecisionBits), std::fegetround(), Sum - One};
}

void SetPrecision(unsigned short Precision)
{
    unsigned short ControlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(ControlWord));
    // Replaces just the precision field and keeps the exception masks and rounding bits as they
    // were.
    ControlWord = static_cast<unsigned short>((ControlWord & ~PrecisionBits) | Precision);
    __asm__ volatile("fldcw %0" : : "m"(ControlWord));
}

// The mode a test main sets, whatever was there before, is the one a drawing thread started
// after it computes in.
TEST(ArithmeticMode, ADrawingThreadComputesInTheModeSetAtStart)
{
    // Precision and rounding are both set wrong first, so the checks below cannot succeed merely
    // because the defaults were right. Here 1 + 2^-60 rounds up to 1 + 2^-52.
    SetPrecision(DoublePrecision);
    std::fesetround(FE_UPWARD);
    const TArithmeticMode Before = ModeHere();
    figures::SetArithmeticMode();
    TArithmeticMode OnThread;
    // A new thread starts with the floating-point environment of the thread that creates it. The
    // join makes OnThread complete before it is read.
    std::jthread([&OnThread] { OnThread = ModeHere(); }).join();
    EXPECT_EQ(Before.Precision, DoublePrecision);
    EXPECT_NE(Before.Sum, 0x1p-60L);
    EXPECT_EQ(OnThread.Precision, ExtendedPrecision);
    EXPECT_EQ(OnThread.Rounding, FE_TONEAREST);
    EXPECT_EQ(OnThread.Sum, 0x1p-60L);
    EXPECT_EQ(ModeHere().Sum, 0x1p-60L);
}

#endif

}  // namespace
