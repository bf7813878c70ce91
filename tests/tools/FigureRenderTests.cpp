#include "RenderArguments.h"

#include "figures/Raster.h"
#include "figures/Sierpinski.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TRun {
    int Status;
    QString Out, Err;
};

TRun RunRender(const QStringList& Arguments)
{
    QProcess Process;
    Process.start(QStringLiteral(FIGURE_RENDER), Arguments);
    Process.waitForFinished(60000);
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
            QString::fromUtf8(Process.readAllStandardOutput()), QString::fromUtf8(Process.readAllStandardError())};
}

struct TBadArguments {
    const char* Name;
    QStringList Arguments;
    const char* Names;  // what the message must name
};

class BadArgumentsTest : public testing::TestWithParam<TBadArguments> {};

TEST_P(BadArgumentsTest, ExitWithStatusTwoANamingLineAndNoFile)
{
    QTemporaryDir Dir;
    const QString Out = Dir.filePath("figure.png");
    const TRun Run = RunRender(QStringList{"--out", Out} + GetParam().Arguments);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.Err.section('\n', 0, 0).contains(QLatin1String(GetParam().Names))) << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Err.contains("Usage:"));
    EXPECT_TRUE(Run.Out.isEmpty());
    EXPECT_FALSE(QFile::exists(Out));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadArgumentsTest,
    testing::Values(TBadArguments{"no_figure", {}, "No figure"},
                    TBadArguments{"unknown_figure", {"koch"}, "koch"},
                    TBadArguments{"two_figures", {"tree", "dragon"}, "tree dragon"},
                    TBadArguments{"unknown_option", {"tree", "--colour", "3"}, "colour"},
                    TBadArguments{"missing_value", {"sierpinski", "--age"}, "age"},
                    TBadArguments{"not_a_number", {"sierpinski", "--age", "three"}, "--age"},
                    TBadArguments{"decimal", {"sierpinski", "--age", "2.5"}, "--age"},
                    TBadArguments{"beyond_32_bits", {"sierpinski", "--age", "2147483648"}, "-2147483648..2147483647"},
                    TBadArguments{"tree_age_above_bound", {"tree", "--age", "1000"}, "--age"},
                    TBadArguments{"dragon_age_above_bound", {"dragon", "--age", "1000"}, "--age"},
                    TBadArguments{"tree_option_on_sierpinski", {"sierpinski", "--rnd", "3"}, "--rnd"},
                    TBadArguments{"rnd_above_bound", {"tree", "--rnd", "2147483647"}, "--rnd"},
                    TBadArguments{"height_below_bound", {"tree", "--height", "-2147483648"}, "--height"},
                    TBadArguments{"press_zero", {"tree", "--press", "0"}, "--press"},
                    TBadArguments{"size_malformed", {"dragon", "--size", "640*480"}, "--size"},
                    TBadArguments{"size_zero", {"dragon", "--size", "0x480"}, "--size"},
                    TBadArguments{"size_too_large", {"dragon", "--size", "16385x2"}, "--size"},
                    TBadArguments{"size_too_many_pixels", {"dragon", "--size", "16384x16384"}, "--size"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FigureRender, AnUnknownExtensionIsRefusedBeforeDrawing)
{
    QTemporaryDir Dir;
    const QString Out = Dir.filePath("figure.xyz");
    const TRun Run = RunRender({"dragon", "--out", Out});
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.Err.contains("extension")) << qPrintable(Run.Err);
    EXPECT_FALSE(QFile::exists(Out));
}

TEST(FigureRender, AnUnwritableFileIsAnError)
{
    const TRun Run = RunRender({"sierpinski", "--out", "/nonexistent-folder/figure.png"});
    EXPECT_EQ(Run.Status, 1);
    EXPECT_TRUE(Run.Err.contains("cannot write")) << qPrintable(Run.Err);
}

TEST(FigureRender, HelpListsEveryRange)
{
    const TRun Run = RunRender({"--help"});
    EXPECT_EQ(Run.Status, 0);
    for (const char* Range : {"-2147483648..2147483647", "tree -2147483648..", "--rnd", "--height", "--press"})
        EXPECT_TRUE(Run.Out.contains(QLatin1String(Range))) << Range;
}

TEST(FigureRender, SegmentsComeAsFourIntegersInDrawingOrder)
{
    const TRun Run = RunRender({"sierpinski", "--age", "3", "--segments"});
    ASSERT_EQ(Run.Status, 0) << qPrintable(Run.Err);
    const QStringList Lines = Run.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), 27);
    EXPECT_EQ(Lines.mid(0, 6), (QStringList{"10 10 88 125", "88 125 165 10", "165 10 10 10", "88 125 165 240",
                                            "165 240 242 125", "242 125 88 125"}));
}

TEST(FigureRender, ImagesShowWhatTheAreaShows)
{
    QTemporaryDir Dir;
    const QString Png = Dir.filePath("s.png"), Pbm = Dir.filePath("s.pbm");
    ASSERT_EQ(RunRender({"sierpinski", "--age", "5", "--size", "700x300", "--out", Png}).Status, 0);
    ASSERT_EQ(RunRender({"sierpinski", "--age", "5", "--size", "700x300", "--out", Pbm}).Status, 0);

    figures::TRasterCanvas Expected(700, 300);
    figures::RunSierpinski(Expected, 700, 300, 5);
    for (const QString& File : {Png, Pbm}) {
        const QImage Image = QImage(File).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(Image.size(), QSize(700, 300)) << qPrintable(File);
        for (int Y = 0; Y < 300; ++Y)
            for (int X = 0; X < 700; ++X)
                ASSERT_EQ(Image.pixel(X, Y), Expected.Pixel(X, Y)) << qPrintable(File) << " at " << X << ", " << Y;
    }
}

// The trees pressed first at other Ages move the random sequence on by what each of them used.
TEST(FigureRender, TreesPressedBeforeAtOtherAgesComeFirst)
{
    const QStringList Fields = {"tree", "--rnd", "10", "--segments"};
    const TRun Before = RunRender(Fields + QStringList{"--age", "4", "--before", "3,5", "--press", "2"});
    ASSERT_EQ(Before.Status, 0) << qPrintable(Before.Err);
    // Age 3 uses 6 numbers and Age 5 uses 30, as six trees of Age 3 do.
    const TRun Same = RunRender(Fields + QStringList{"--age", "4", "--before", "3,3,3,3,3,3", "--press", "2"});
    ASSERT_EQ(Same.Status, 0) << qPrintable(Same.Err);
    EXPECT_EQ(Before.Out, Same.Out);
    const TRun Fewer = RunRender(Fields + QStringList{"--age", "4", "--before", "3,5"});
    EXPECT_NE(Before.Out, Fewer.Out);
    EXPECT_NE(RunRender({"tree", "--before", "25"}).Status, 0);
    EXPECT_NE(RunRender({"dragon", "--before", "3"}).Status, 0);
}

TEST(FigureRender, TheDeepestSierpinskiFinishes)
{
    QTemporaryDir Dir;
    EXPECT_EQ(RunRender({"sierpinski", "--age", "2147483647", "--out", Dir.filePath("x.png")}).Status, 0);
}

TEST(RenderArguments, DefaultsAreTheFieldsInitialValues)
{
    const TParsedArguments Parsed = ParseRenderArguments({"tree"});
    ASSERT_TRUE(Parsed.Job);
    EXPECT_EQ(Parsed.Job->Age, 1);
    EXPECT_EQ(Parsed.Job->Tree.LeftAngle, 25);
    EXPECT_EQ(Parsed.Job->Tree.RightAngle, 25);
    EXPECT_EQ(Parsed.Job->Tree.RND, 0);
    EXPECT_EQ(Parsed.Job->Tree.Height, 120);
    EXPECT_EQ(Parsed.Job->Press, 1);
    EXPECT_EQ(std::make_pair(Parsed.Job->Width, Parsed.Job->Height), std::make_pair(642, 480));
}

}  // namespace

namespace {

TEST(RenderArguments, AnErrorStaysOnOneLineWhateverItQuotes)
{
    for (const QStringList& Arguments : {QStringList{"\n"}, QStringList{"tree", "--age", "1\n2"}, QStringList{"--\r"}}) {
        const TParsedArguments Parsed = ParseRenderArguments(Arguments);
        EXPECT_FALSE(Parsed.Job);
        EXPECT_FALSE(Parsed.Error.isEmpty());
        EXPECT_FALSE(Parsed.Error.contains('\n') || Parsed.Error.contains('\r')) << qPrintable(Parsed.Error);
    }
}

}  // namespace
