#include "Progress.h"

#include "figures/Random.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds Interval{250};

// What the line shows is a courtesy: a write of it that fails is not the run's failure, and
// has nowhere else to be told.
void Put(const std::string& Text)
{
    const char* Next = Text.data();
    std::size_t Left = Text.size();
    while (Left > 0) {
        const ssize_t Written = ::write(STDERR_FILENO, Next, Left);
        if (Written <= 0)
            return;
        Next += Written;
        Left -= static_cast<std::size_t>(Written);
    }
}

}  // namespace

TProgress::TProgress(bool Shown) : FShown(Shown), FNext(TClock::now() + Interval) {}

TProgress::~TProgress()
{
    End();
}

bool TProgress::Due()
{
    return FShown && TClock::now() >= FNext;
}

void TProgress::Show(double Fraction)
{
    if (!FShown)
        return;
    FNext = TClock::now() + Interval;
    const int Percent = Fraction <= 0 ? 0 : Fraction >= 1 ? 100 : static_cast<int>(Fraction * 100);
    if (Percent == FPercent)
        return;
    FPercent = Percent;
    Put("\rfigure-render: " + std::to_string(Percent) + "% done");
}

void TProgress::End()
{
    if (FPercent < 0)
        return;
    FPercent = -1;
    Put("\r" + std::string(32, ' ') + "\r");
}

bool ProgressWanted(bool WritesStandardOutput)
{
    if (!::isatty(STDERR_FILENO))
        return false;
    if (!WritesStandardOutput || !::isatty(STDOUT_FILENO))
        return true;
    struct stat Out {}, Err {};
    return ::fstat(STDOUT_FILENO, &Out) != 0 || ::fstat(STDERR_FILENO, &Err) != 0 || Out.st_rdev != Err.st_rdev;
}

// The seed's lowest k bits run through all 2^k values before they repeat (the multiplier is 1
// modulo 4 and the increment odd), so they depend only on the count modulo 2^k: the count is
// found from its lowest bit up, each bit the one under which the seeds agree one bit further.
std::uint32_t NumbersDrawn(std::uint32_t From, std::uint32_t To)
{
    static_assert(figures::TRandom::Multiplier % 4 == 1 && figures::TRandom::Increment % 2 == 1,
                  "the sequence has its full period");
    std::uint32_t Count = 0;
    for (int Bit = 0; Bit < 32; ++Bit) {
        figures::TRandom Sequence(From);
        Sequence.Skip(Count);
        const std::uint32_t Below = Bit == 31 ? ~0u : (2u << Bit) - 1;
        if ((Sequence.Seed() ^ To) & Below)
            Count |= 1u << Bit;
    }
    return Count;
}

