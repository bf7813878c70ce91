#pragma once

#include <chrono>
#include <cstdint>

// A line on standard error that tells how much of a long drawing is done, as a percentage, a
// few times a second, and is cleared at the end; a drawing that ends within a quarter of a
// second shows none. Nothing at all is written unless the line is shown.
class TProgress {
public:
    explicit TProgress(bool Shown);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // Whether a new figure is due: cheap enough to ask every few thousand lines.
    bool Due();
    // Shows Fraction (0 to 1) of the work done.
    void Show(double Fraction);
    // Clears the line, if one is shown, so that whatever comes next starts on a clean line.
    void End();

private:
    using TClock = std::chrono::steady_clock;

    bool FShown;
    TClock::time_point FNext;
    int FPercent = -1;  // the one on the line; -1 while there is none
};

// Whether the progress line belongs on standard error: only a terminal shows it, and only when
// nothing that the run writes to standard output goes to the same terminal.
bool ProgressWanted(bool WritesStandardOutput);

// How many numbers the tree's sequence drew to get from seed From to seed To: every count
// below 2^32 leads to a seed of its own, so the count is unique.
std::uint32_t NumbersDrawn(std::uint32_t From, std::uint32_t To);
