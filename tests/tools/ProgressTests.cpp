// figure-render's progress line: its measure of the recursion, and where it is shown.

#include "Progress.h"
#include "RunRender.h"

#include "figures/Dragon.h"
#include "figures/Random.h"
#include "figures/SegmentLog.h"
#include "figures/Tree.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <poll.h>
#include <fcntl.h>
#include <stop_token>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

TEST(Progress, NumbersDrawnInvertsTheSequencesSkip)
{
    for (const std::uint32_t From : {0u, 1u, 0x9E3779B9u, 0xFFFFFFFFu})
        for (const std::uint32_t Count : {0u, 1u, 2u, 3u, 4u, 255u, 256u, (1u << 24) - 2, 0x80000000u, 0xFFFFFFFEu,
                                          0xFFFFFFFFu, 0x12345678u}) {
            figures::TRandom Sequence(From);
            Sequence.Skip(Count);
            EXPECT_EQ(NumbersDrawn(From, Sequence.Seed()), Count) << From << " " << Count;
        }
}

// The measures are the core's own counts: what its recursion draws and hands over.
TEST(Progress, TheMeasuresAreWhatTheRecursionUses)
{
    for (std::int32_t Age = -1; Age <= 14; ++Age) {
        figures::TTreeState State;
        const std::uint32_t Start = State.Random.Seed();
        figures::TSegmentLog Tree;
        figures::StreamTree(Tree, 642, 480, {Age, 30, 20, 9, 100}, State);
        EXPECT_EQ(NumbersDrawn(Start, State.Random.Seed()), figures::NumbersOfTree({Age, 30, 20, 9, 100})) << "tree Age " << Age;
        figures::TSegmentLog Dragon;
        figures::StreamDragon(Dragon, 642, 480, Age);
        EXPECT_EQ(Dragon.Segments().size(), figures::SegmentsOfDragon(Age)) << "dragon Age " << Age;
    }
}

// Long runs, each over the quarter of a second before the line first shows here (a second or
// two each, more under the sanitizers), though a faster walk may end one sooner.
const QStringList LongRuns[] = {
    {"dragon", "--age", "27", "--segments"},
    {"tree", "--age", "24", "--rnd", "10", "--segments"},
};

TEST(Progress, NothingIsShownWhenStandardErrorIsNotATerminal)
{
    for (const QStringList& Arguments : LongRuns) {
        TChildSetup Setup;
        Setup.StandardOutput = QStringLiteral("/dev/null");
        const TRun Run = RunRender(Arguments, Setup);
        EXPECT_EQ(Run.Status, 0);
        EXPECT_TRUE(Run.Err.isEmpty()) << qPrintable(Run.Err);
    }
}

// A pseudo-terminal for the child's standard error (and output): what the child writes there is
// read as it comes, so that the terminal's buffer never holds the child up.
class TTerminal {
public:
    TTerminal()
    {
        FMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (FMaster >= 0 && grantpt(FMaster) == 0 && unlockpt(FMaster) == 0)
            FSlave = open(ptsname(FMaster), O_RDWR | O_NOCTTY);
        if (FSlave >= 0)
            FReader = std::jthread([this](std::stop_token Stop) { Read(Stop); });
    }
    ~TTerminal()
    {
        FReader = std::jthread();
        if (FSlave >= 0)
            close(FSlave);
        if (FMaster >= 0)
            close(FMaster);
    }
    TTerminal(const TTerminal&) = delete;
    TTerminal& operator=(const TTerminal&) = delete;

    bool IsOpen() const { return FSlave >= 0; }
    int Slave() const { return FSlave; }

    // Everything shown so far, once the child has ended.
    std::string Shown()
    {
        FReader = std::jthread();
        return FText;
    }

private:
    void Read(std::stop_token Stop)
    {
        char Buffer[65536];
        for (;;) {
            pollfd Wait{FMaster, POLLIN, 0};
            const int Ready = poll(&Wait, 1, 50);
            if (Ready > 0 && (Wait.revents & POLLIN)) {
                const ssize_t Got = read(FMaster, Buffer, sizeof Buffer);
                if (Got > 0) {
                    FText.append(Buffer, static_cast<std::size_t>(Got));
                    continue;
                }
            }
            // Nothing more to read: done once asked to stop.
            if (Stop.stop_requested())
                return;
        }
    }

    int FMaster = -1;
    int FSlave = -1;
    std::string FText;
    std::jthread FReader;
};

TEST(Progress, ATerminalShowsTheShareDoneAFewTimesASecondAndIsClearedAtTheEnd)
{
    for (const QStringList& Arguments : LongRuns) {
        TTerminal Terminal;
        ASSERT_TRUE(Terminal.IsOpen());
        TChildSetup Setup;
        Setup.StandardOutput = QStringLiteral("/dev/null");
        Setup.StandardError = Terminal.Slave();
        QElapsedTimer Clock;
        Clock.start();
        const TRun Run = RunRender(Arguments, Setup);
        const double Seconds = Clock.elapsed() / 1000.0;
        ASSERT_EQ(Run.Status, 0) << qPrintable(Arguments.join(' '));
        const QString Shown = QString::fromStdString(Terminal.Shown());
        // Every figure on one line, rewritten in place, and the line blank at the end.
        EXPECT_FALSE(Shown.contains('\n')) << qPrintable(Shown);
        EXPECT_TRUE(Shown.endsWith(QStringLiteral("\r") + QString(32, ' ') + QStringLiteral("\r"))) << qPrintable(Shown);
        static const QRegularExpression Figure(QStringLiteral("\rfigure-render: (\\d+)% done"));
        int Last = -1, Count = 0;
        for (auto Match = Figure.globalMatch(Shown); Match.hasNext();) {
            const int Percent = Match.next().captured(1).toInt();
            EXPECT_GT(Percent, Last) << qPrintable(Shown);
            EXPECT_LE(Percent, 100);
            Last = Percent;
            ++Count;
        }
        // The line first shows a quarter of a second in, at the next look after it: a run over
        // by then shows none, a run of half a second or more shows it, on any machine.
        if (Seconds >= 0.5) {
            EXPECT_GE(Count, 1) << qPrintable(Arguments.join(' ')) << " took " << Seconds << " s";
        }
        EXPECT_LE(Count, Seconds * 4 + 1) << qPrintable(Shown);
    }
}

TEST(Progress, NothingIsShownOnTheTerminalThatTakesTheSegments)
{
    TTerminal Terminal;
    ASSERT_TRUE(Terminal.IsOpen());
    TChildSetup Setup;
    Setup.StandardError = Terminal.Slave();
    Setup.StandardOutputHandle = Terminal.Slave();
    const TRun Run = RunRender({"dragon", "--age", "23", "--segments"}, Setup);
    EXPECT_EQ(Run.Status, 0);
    const std::string Shown = Terminal.Shown();
    EXPECT_GT(Shown.size(), std::size_t{1} << 22);
    EXPECT_EQ(Shown.find("% done"), std::string::npos);
}

}  // namespace
