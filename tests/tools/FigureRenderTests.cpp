/*
 * Runs the figure-render program as a child process and compares its exit status, output streams
 * and files with what the figures library produces inside the test for the same fields. Status 2
 * stands for a refused command line and status 1 for a picture or output that could not be
 * produced or written. Most groups are tables: a row holds the arguments and the expected result,
 * and one test body runs the row. Rows for later tree presses first move the random state on,
 * because a tree depends on the numbers used by the trees before it. The last tests call the
 * argument parser directly, without a process.
 */
#include "RenderArguments.h"
#include "RunRender.h"
#include "ScratchFolder.h"
#include "VectorFile.h"
#include "Version.h"

#include "figures/Dragon.h"
#include "figures/Random.h"
#include "figures/Raster.h"
#include "figures/SegmentLog.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"
#include "figures/Vector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// One command line that must be refused. Arguments holds just what follows the --out option that
// the test itself puts in front.
struct TBadArguments {
    const char* Name;
    QStringList Arguments;
    const char* Names;  // what the message must name
};

class BadArgumentsTest : public testing::TestWithParam<TBadArguments> {};

// A refusal has to come before anything is written: standard output stays empty and the picture
// named by --out is not created.
TEST_P(BadArgumentsTest, ExitWithStatusTwoANamingLineAndNoFile)
{
    TScratchFolder Dir;
    const QString Out = Dir.filePath("figure.png");
    // The leading --out matters to some rows: "out_twice" adds a second one, and
    // "format_against_the_extension" asks for bmp while this name ends in png.
    const TRun Run = RunRender(QStringList{"--out", Out} + GetParam().Arguments);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.Err.startsWith("figure-render: ")) << qPrintable(Run.Err);
    // The search stops at the first line, so a name that turns up only in the usage text below it
    // does not count.
    EXPECT_TRUE(Run.Err.section('\n', 0, 0).contains(QLatin1String(GetParam().Names))) << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Err.contains("Usage:"));
    EXPECT_TRUE(Run.Out.isEmpty());
    EXPECT_FALSE(QFile::exists(Out));
}

// Names that begin with "render: " match the end of the program's own prefix, so they require the
// option to follow it directly, spelled as the user typed it: "-age" stays "-age". Several rows
// sit just past a limit: 2147483648 is one more than the largest 32-bit value, and 16384x16384
// asks for 268435456 pixels. The lambda turns Name into part of the test's name, so a new row
// needs a unique one made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArgumentsTest,
    testing::Values(TBadArguments{"no_figure", {}, "no figure"},
                    TBadArguments{"unknown_figure", {"koch"}, "koch"},
                    TBadArguments{"two_figures", {"tree", "dragon"}, "\"tree\" and then \"dragon\""},
                    TBadArguments{"unknown_option", {"tree", "--colour", "3"}, "unknown option \"--colour\""},
                    TBadArguments{"missing_value", {"sierpinski", "--age"}, "render: --age: needs a value"},
                    TBadArguments{"not_a_number", {"sierpinski", "--age", "three"}, "render: --age: "},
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
                    TBadArguments{"size_too_many_pixels", {"dragon", "--size", "16384x16384"}, "--size"},
                    TBadArguments{"out_twice", {"dragon", "--out", "second.png"}, "--out"},
                    TBadArguments{"age_twice", {"dragon", "--age", "3", "--age", "4"}, "--age"},
                    TBadArguments{"segments_twice", {"dragon", "--segments", "--segments"}, "--segments"},
                    TBadArguments{"unknown_single_dash_option", {"tree", "-bogus"}, "unknown option \"-bogus\""},
                    TBadArguments{"single_dash_named_as_typed", {"tree", "-age", "x"}, "render: -age: "},
                    TBadArguments{"value_after_equals_named_as_typed", {"tree", "-rnd=x"}, "render: -rnd: "},
                    TBadArguments{"age_with_a_leading_space", {"tree", "--age", " 5"}, "render: --age: "},
                    TBadArguments{"age_with_a_trailing_space", {"tree", "--age", "5 "}, "render: --age: "},
                    TBadArguments{"age_with_a_plus_sign", {"tree", "--age", "+5"}, "render: --age: "},
                    TBadArguments{"age_of_other_digits", {"tree", "--age", "\u0665"}, "render: --age: "},
                    TBadArguments{"a_lone_minus_sign", {"tree", "--height", "-"}, "render: --height: "},
                    TBadArguments{"after_double_dash_no_option",
                                  {"sierpinski", "--", "--segments"},
                                  "unexpected argument \"--segments\" after the figure \"sierpinski\""},
                    TBadArguments{"an_argument_after_the_figure", {"dragon", "x.png"}, "unexpected argument \"x.png\""},
                    TBadArguments{"a_switch_with_a_value", {"dragon", "--segments=yes"}, "render: --segments: takes no value"},
                    TBadArguments{"before_with_an_empty_age", {"tree", "--before", "3,,4"}, "render: --before: "},
                    TBadArguments{"before_with_a_space", {"tree", "--before", "3, 4"}, "render: --before: "},
                    TBadArguments{"before_beyond_the_trees_age", {"tree", "--before", "3,25"}, "render: --before: "},
                    TBadArguments{"size_with_a_plus_sign", {"dragon", "--size", "+640x480"}, "render: --size: "},
                    TBadArguments{"size_with_spaces", {"dragon", "--size", "640 x 480"}, "render: --size: "},
                    TBadArguments{"format_unknown", {"dragon", "--format", "gif"}, "render: --format: "},
                    TBadArguments{"format_against_the_extension", {"dragon", "--format", "bmp"},
                                  "render: --format: bmp, but the extension"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The extension chooses the format here, as there is no --format, so an unknown one is an error of
// the command line (status 2) and not of writing (status 1).
TEST(FigureRender, AnUnknownExtensionIsRefusedBeforeDrawing)
{
    TScratchFolder Dir;
    const QString Out = Dir.filePath("figure.xyz");
    const TRun Run = RunRender({"dragon", "--out", Out});
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.Err.contains("extension")) << qPrintable(Run.Err);
    EXPECT_FALSE(QFile::exists(Out));
}

// The arguments are in order and the folder is absent, so this is status 1, and the message has to
// carry both the path and the system's reason.
TEST(FigureRender, AnUnwritableFileIsAnError)
{
    const TRun Run = RunRender({"sierpinski", "--out", "/nonexistent-folder/figure.png"});
    EXPECT_EQ(Run.Status, 1);
    EXPECT_TRUE(Run.Err.contains("cannot write")) << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Err.contains("/nonexistent-folder/figure.png")) << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Err.contains("No such file or directory")) << qPrintable(Run.Err);
}

// Neither --out nor --segments is given. Drawing would have no effect, so the command is refused
// as a wrong command line rather than ending quietly with status 0.
TEST(FigureRender, ACommandWithNothingToWriteIsRefused)
{
    const TRun Run = RunRender({"dragon", "--age", "12"});
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.Err.startsWith("figure-render: nothing to write")) << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Out.isEmpty());
}

// A picture whose write fails: the file that was there stays as it was, nothing else is left
// behind, and one line names the file and the system's reason.
struct TPictureFailure {
    const char* Name;
    // Serves as the file's extension, and through it chooses the format and so the writer under
    // test.
    const char* Suffix;
    bool OnAFullDevice;  // a link to /dev/full; otherwise files are cut at 4 KiB
};

class PictureFailureTest : public testing::TestWithParam<TPictureFailure> {};

// Makes the write fail in one of two ways, through a link to a device that reports a full disk or
// through a limit on file size, and then looks at what is left in the folder.
TEST_P(PictureFailureTest, ExitsWithStatusOneAndLeavesTheOldFile)
{
    TScratchFolder Dir;
    const QString Out = Dir.filePath(QStringLiteral("figure.") + GetParam().Suffix);
    const QByteArray Previous = "the picture that was here before";
    TChildSetup Setup;
    if (GetParam().OnAFullDevice) {
        ASSERT_TRUE(QFile::link("/dev/full", Out));
    } else {
        QFile File(Out);
        // The old content is far below 4096 bytes, so it is whole before the run and can be
        // compared afterwards.
        ASSERT_TRUE(File.open(QIODevice::WriteOnly) && File.write(Previous) == Previous.size());
        // The picture must be larger than this limit for the write to fail. Even pbm is, at one
        // bit a pixel: a row of 642 pixels takes 81 bytes, and 480 rows take 38880.
        Setup.FileSizeLimit = 4096;
    }
    const TRun Run = RunRender({"dragon", "--age", "12", "--out", Out}, Setup);
    EXPECT_EQ(Run.Status, 1);
    // One line break means one message, without the usage text that follows a wrong command line.
    EXPECT_EQ(Run.Err.count('\n'), 1) << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Err.contains(Out)) << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Err.contains(GetParam().OnAFullDevice ? "No space left on device" : "File too large"))
        << qPrintable(Run.Err);
    // The folder may hold the picture's name and nothing more, so a temporary file left after the
    // failure would show up here.
    EXPECT_EQ(Entries(Dir.path()), QStringList{QFileInfo(Out).fileName()});
    if (GetParam().OnAFullDevice) {
        // The device is written in place, never replaced by a file of the picture.
        struct stat Target {};
        ASSERT_EQ(stat("/dev/full", &Target), 0);
        EXPECT_TRUE(S_ISCHR(Target.st_mode));
    } else {
        EXPECT_EQ(Contents(Out), Previous);
    }
}

// Raster and line formats both appear, since each must report a failed write and clean up in the
// same way. The file size rows also prove that the old picture survives.
INSTANTIATE_TEST_SUITE_P(Cases, PictureFailureTest,
                         testing::Values(TPictureFailure{"png_cut_at_4_KiB", "png", false},
                                         TPictureFailure{"pbm_cut_at_4_KiB", "pbm", false},
                                         TPictureFailure{"bmp_cut_at_4_KiB", "bmp", false},
                                         TPictureFailure{"ppm_cut_at_4_KiB", "ppm", false},
                                         TPictureFailure{"jpg_cut_at_4_KiB", "jpg", false},
                                         TPictureFailure{"svg_cut_at_4_KiB", "svg", false},
                                         TPictureFailure{"pdf_cut_at_4_KiB", "pdf", false},
                                         TPictureFailure{"png_on_a_full_device", "png", true},
                                         TPictureFailure{"bmp_on_a_full_device", "bmp", true},
                                         TPictureFailure{"svg_on_a_full_device", "svg", true},
                                         TPictureFailure{"pdf_on_a_full_device", "pdf", true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FigureRender, ASuccessfulWriteReplacesTheOldFileWhole)
{
    TScratchFolder Dir;
    const QString Out = Dir.filePath("figure.png");
    {
        // The inner block closes the file before the child starts, so the old bytes are on disk by
        // then and not in this process's buffer.
        QFile File(Out);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly) && File.write(QByteArray(100000, 'x')) == 100000);
    }
    ASSERT_EQ(RunRender({"dragon", "--age", "12", "--out", Out}).Status, 0);
    // No --size is given, so the reference uses the default area of 642 by 480. Its ground is the
    // grey that the program's pictures start from.
    figures::TRasterCanvas Expected(642, 480, 0xF0F0F0);
    figures::RunDragon(Expected, 642, 480, 12);
    // The second image is a view of the canvas's own pixels, 642 * 4 bytes to a row, so Expected
    // has to stay alive while the two are compared. Both sides are in the same pixel format, which
    // leaves the colours as the thing compared.
    EXPECT_EQ(QImage(Out).convertToFormat(QImage::Format_RGB32),
              QImage(reinterpret_cast<const uchar*>(Expected.Bits()), 642, 480, 642 * 4, QImage::Format_RGB32));
    EXPECT_EQ(Entries(Dir.path()), QStringList{"figure.png"});
}

// Standard output that cannot take what is written: the status says so, and one line why.
struct TOutputFailure {
    const char* Name;
    QStringList Arguments;
    bool ToAFullDevice;  // otherwise to a file cut at 4 KiB
};

class OutputFailureTest : public testing::TestWithParam<TOutputFailure> {};

// The same two failures as for picture files, applied to standard output. They cover the segments,
// the help, the version and a picture sent to "-".
TEST_P(OutputFailureTest, ExitsWithStatusOne)
{
    TScratchFolder Dir;
    TChildSetup Setup;
    Setup.StandardOutput = GetParam().ToAFullDevice ? QStringLiteral("/dev/full") : Dir.filePath("out.txt");
    if (!GetParam().ToAFullDevice)
        Setup.FileSizeLimit = 4096;
    QStringList Arguments = GetParam().Arguments;
    // The table is built before the scratch folder exists, so a row writes PICTURE where the real
    // path belongs. Rows without that word pass through unchanged.
    Arguments.replaceInStrings("PICTURE", Dir.filePath("picture.png"));
    const TRun Run = RunRender(Arguments, Setup);
    EXPECT_EQ(Run.Status, 1);
    EXPECT_EQ(Run.Err.count('\n'), 1) << qPrintable(Run.Err);
    // When segments and a picture are asked for together, a failure of the segments must leave no
    // picture behind.
    EXPECT_FALSE(QFile::exists(Dir.filePath("picture.png")));
    EXPECT_TRUE(Run.Err.contains("standard output")) << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Err.contains(GetParam().ToAFullDevice ? "No space left on device" : "File too large"))
        << qPrintable(Run.Err);
}

// The long rows fail while writing is under way: Age 20 of the dragon has 2^19 = 524288 segments.
// The short ones, such as the version or a few segments, may fit in a buffer, so their failure may
// not show until it is flushed, and the status must still report it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputFailureTest,
    testing::Values(TOutputFailure{"segments_to_a_full_device", {"dragon", "--age", "20", "--segments"}, true},
                    TOutputFailure{"a_few_segments_to_a_full_device", {"sierpinski", "--age", "1", "--segments"}, true},
                    TOutputFailure{"help_to_a_full_device", {"--help"}, true},
                    TOutputFailure{"version_to_a_full_device", {"--version"}, true},
                    TOutputFailure{"segments_cut_at_4_KiB", {"dragon", "--age", "20", "--segments"}, false},
                    TOutputFailure{"segments_and_picture_cut_at_4_KiB",
                                   {"tree", "--age", "14", "--rnd", "10", "--segments", "--out", "PICTURE"},
                                   false},
                    TOutputFailure{"picture_to_a_full_device", {"dragon", "--age", "12", "--out", "-", "--format", "png"}, true},
                    TOutputFailure{"picture_cut_at_4_KiB", {"dragon", "--age", "12", "--out", "-", "--format", "bmp"}, false},
                    TOutputFailure{"svg_to_a_full_device", {"dragon", "--age", "12", "--out", "-", "--format", "svg"}, true},
                    TOutputFailure{"pdf_cut_at_4_KiB", {"dragon", "--age", "12", "--out", "-", "--format", "pdf"}, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FigureRender, AFileNameThatIsNotUtf8IsWrittenAsGiven)
{
    // Qt spells file names in UTF-8; these bytes are not, and the file must have them all the same.
    TScratchFolder Dir;
    // The name is given as raw bytes through std::filesystem. The dot ends the second hex escape,
    // as it is no hex digit.
    const std::filesystem::path Given = std::filesystem::path(Dir.path().toStdString()) / "\xff\xfe.png";
    {
        QFile Old(Dir.filePath("old"));
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly) && Old.write("old picture") == 11);
    }
    // The file is created under a plain name that Qt can spell and then renamed to the raw bytes,
    // so the run has an old picture to replace.
    std::filesystem::rename(Dir.filePath("old").toStdString(), Given);
    TChildSetup Setup;
    Setup.WorkingDirectory = Dir.path();
    // The shell builds the name itself, because an argument passed as a QString could not carry
    // these bytes: printf turns octal 377 and 376 into ff and fe. The argument after the script
    // becomes $0, here the program's path, and exec puts the program in the shell's place, so the
    // status is its own. The name is relative, hence the working directory.
    const TRun Run = RunRender({"-c", "exec \"$0\" dragon --age 12 --out \"$(printf '\\377\\376.png')\"", FIGURE_RENDER},
                               Setup, "/bin/sh");
    ASSERT_EQ(Run.Status, 0) << qPrintable(Run.Err);
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Dir.path().toStdString()))
        Names.push_back(Entry.path().filename().native());
    // A single entry shows two things: the old file was replaced under its exact bytes, and no
    // second file appeared under a converted spelling.
    EXPECT_EQ(Names, std::vector<std::string>{"\xff\xfe.png"});
    std::ifstream In(Given, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    figures::TRasterCanvas Expected(642, 480, 0xF0F0F0);
    figures::RunDragon(Expected, 642, 480, 12);
    // The bytes are decoded from memory, since QImage would need the name as a QString.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(Bytes), "PNG").convertToFormat(QImage::Format_RGB32),
              QImage(reinterpret_cast<const uchar*>(Expected.Bits()), 642, 480, 642 * 4, QImage::Format_RGB32));
}

TEST(FigureRender, VersionIsTheProjects)
{
    const TRun Run = RunRender({"--version"});
    EXPECT_EQ(Run.Status, 0);
    // RF_VERSION must be a string literal, as it is joined to its neighbours by the compiler. The
    // comparison is of the whole output, so an extra line would fail.
    EXPECT_EQ(Run.Out, QStringLiteral("figure-render " RF_VERSION "\n"));
}

TEST(FigureRender, HelpListsEveryRange)
{
    const TRun Run = RunRender({"--help"});
    EXPECT_EQ(Run.Status, 0);
    // The Age fields' bounds as the fields table gives them.
    const std::string TreeAges = "-2147483648.." + std::to_string(figures::TreeAgeMax);
    const std::string DragonAges = "-2147483648.." + std::to_string(figures::DragonAgeMax);
    // The upper bounds of Age come from the library's constants, so a changed bound that the help
    // does not follow fails here. The lower bound is the lowest 32-bit value, written out.
    for (const std::string& Range : {std::string("-2147483648..2147483647"), TreeAges, DragonAges, std::string("--rnd"),
                                     std::string("--height"), std::string("--press"), std::string("--before"),
                                     std::string("no plus sign, no spaces")})
        EXPECT_TRUE(Run.Out.contains(QString::fromStdString(Range))) << Range;
}

// Pins the format with literal numbers, apart from the library. Three lines make a triangle: the
// first goes 10 10, 88 125, 165 10 and back to 10 10. Age 3 has nine triangles, hence 27 lines.
TEST(FigureRender, SegmentsComeAsFourIntegersInDrawingOrder)
{
    const TRun Run = RunRender({"sierpinski", "--age", "3", "--segments"});
    ASSERT_EQ(Run.Status, 0) << qPrintable(Run.Err);
    const QStringList Lines = Run.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), 27);
    EXPECT_EQ(Lines.mid(0, 6), (QStringList{"10 10 88 125", "88 125 165 10", "165 10 10 10", "88 125 165 240",
                                            "165 240 242 125", "242 125 88 125"}));
}

// The printed lines are the segments a canvas that is not a raster is handed, in its order,
// each case drawn on fresh states.
struct TSegmentCase {
    const char* Name;
    QStringList Arguments;
    // Draws the same press in the test. It is a plain function pointer, so the lambdas of the
    // table capture nothing and get their canvas and states as parameters.
    void (*Draw)(figures::TCanvas&, figures::TSierpinskiState&, figures::TTreeState&);
};

class SegmentStreamTest : public testing::TestWithParam<TSegmentCase> {};

TEST_P(SegmentStreamTest, PrintsWhatTheRecursionHandsOver)
{
    const TRun Run = RunRender(GetParam().Arguments + QStringList{"--segments"});
    ASSERT_EQ(Run.Status, 0) << qPrintable(Run.Err);
    figures::TSierpinskiState Levels;
    figures::TTreeState Tree;
    // Records the segments it is handed instead of painting them, so segments outside the area are
    // kept with their coordinates.
    figures::TSegmentLog Log;
    GetParam().Draw(Log, Levels, Tree);
    QString Expected;
    for (const figures::TSegment& S : Log.Segments())
        Expected += QStringLiteral("%1 %2 %3 %4\n").arg(S.X1).arg(S.Y1).arg(S.X2).arg(S.Y2);
    // The counts are compared first because they give a short, readable failure. The texts are
    // compared inside EXPECT_TRUE, which prints no operands: the dragon of Age 17 alone has 65536
    // lines.
    EXPECT_EQ(Run.Out.count('\n'), Log.Segments().size());
    EXPECT_TRUE(Run.Out == Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentStreamTest,
    testing::Values(
        TSegmentCase{"sierpinski_age_10_every_triangle", {"sierpinski", "--age", "10"},
                     [](figures::TCanvas& C, figures::TSierpinskiState& L, figures::TTreeState&) {
                         figures::RunSierpinski(C, 642, 480, 10, L);
                     }},
        TSegmentCase{"sierpinski_age_40_the_settled_levels", {"sierpinski", "--age", "40"},
                     [](figures::TCanvas& C, figures::TSierpinskiState& L, figures::TTreeState&) {
                         figures::RunSierpinski(C, 642, 480, 40, L);
                     }},
        TSegmentCase{"tree_third_press_negative_coordinates",
                     {"tree", "--age", "13", "--rnd", "40", "--height", "-900", "--left", "200", "--press", "3"},
                     [](figures::TCanvas& C, figures::TSierpinskiState&, figures::TTreeState& T) {
                         // The order is Age, left angle, right angle, RND and height. The right
                         // angle is not on the command line, so its default of 25 is spelled out.
                         const figures::TTreeFields Fields{13, 200, 25, 40, -900};
                         // The first two presses go to a log that is thrown away. They are drawn
                         // for their effect on T, which then starts the third press where --press
                         // 3 does.
                         figures::TSegmentLog Earlier;
                         figures::StreamTree(Earlier, 642, 480, Fields, T);
                         figures::StreamTree(Earlier, 642, 480, Fields, T);
                         figures::StreamTree(C, 642, 480, Fields, T);
                     }},
        TSegmentCase{"tree_far_beyond_the_area", {"tree", "--age", "8", "--height", "1000000", "--rnd", "1000000"},
                     [](figures::TCanvas& C, figures::TSierpinskiState&, figures::TTreeState& T) {
                         figures::StreamTree(C, 642, 480, {8, 25, 25, 1000000, 1000000}, T);
                     }},
        TSegmentCase{"dragon_age_17", {"dragon", "--age", "17"},
                     [](figures::TCanvas& C, figures::TSierpinskiState&, figures::TTreeState&) {
                         figures::StreamDragon(C, 642, 480, 17);
                     }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FigureRender, SegmentsAreNotHeldInMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#else
    // Age 26 has 2^25 segments, 512 MiB and more when held; printed as they come they take none.
    TScratchFolder Dir;
    TChildSetup Setup;
    Setup.StandardOutput = QStringLiteral("/dev/null");
    // 512 MiB is exactly what the segments would take as four 32-bit integers: 2^25 times 16
    // bytes. A program that gathered them before printing would run into this limit.
    Setup.AddressSpaceLimit = rlim_t{512} << 20;
    const TRun Run = RunRender({"dragon", "--age", "26", "--segments"}, Setup);
    EXPECT_EQ(Run.Status, 0) << qPrintable(Run.Err);
#endif
}

TEST(FigureRender, ImagesShowWhatTheAreaShows)
{
    TScratchFolder Dir;
    // One picture with colours and one with a single bit a pixel must both decode to the same
    // image. A width of 700 is not a multiple of 8, so each pbm row ends in a partly used byte.
    const QString Png = Dir.filePath("s.png"), Pbm = Dir.filePath("s.pbm");
    ASSERT_EQ(RunRender({"sierpinski", "--age", "5", "--size", "700x300", "--out", Png}).Status, 0);
    ASSERT_EQ(RunRender({"sierpinski", "--age", "5", "--size", "700x300", "--out", Pbm}).Status, 0);

    figures::TRasterCanvas Expected(700, 300);
    figures::TSierpinskiState Levels;
    figures::RunSierpinski(Expected, 700, 300, 5, Levels);
    for (const QString& File : {Png, Pbm}) {
        // The conversion brings both files to 32-bit pixels, the form that the canvas returns, so
        // one comparison serves both.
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
    // The two earlier trees use 6 + 30 = 36 numbers, and the six trees of Age 3 below use 6 * 6 =
    // 36. The Age 4 trees therefore start at the same place in the sequence and must come out the
    // same.
    const TRun Before = RunRender(Fields + QStringList{"--age", "4", "--before", "3,5", "--press", "2"});
    ASSERT_EQ(Before.Status, 0) << qPrintable(Before.Err);
    // Age 3 uses 6 numbers and Age 5 uses 30, as six trees of Age 3 do.
    const TRun Same = RunRender(Fields + QStringList{"--age", "4", "--before", "3,3,3,3,3,3", "--press", "2"});
    ASSERT_EQ(Same.Status, 0) << qPrintable(Same.Err);
    EXPECT_EQ(Before.Out, Same.Out);
    // Without --press 2 this is the first Age 4 tree after the same earlier ones, so the output
    // must differ. That shows --press still counts on top of --before.
    const TRun Fewer = RunRender(Fields + QStringList{"--age", "4", "--before", "3,5"});
    EXPECT_NE(Before.Out, Fewer.Out);
    // Age 25 is above the tree's bound, and the dragon has no --before at all. Both are refused.
    EXPECT_NE(RunRender({"tree", "--before", "25"}).Status, 0);
    EXPECT_NE(RunRender({"dragon", "--before", "3"}).Status, 0);
}

// Each figure's picture is the core's drawing of the same fields on a raster of the area's
// size, on the ground the area shows before its command clears it.
struct TPictureCase {
    const char* Name;
    QStringList Arguments;
    void (*Draw)(figures::TRasterCanvas&);
};

class PictureTest : public testing::TestWithParam<TPictureCase> {};

// The size differs from the default 642 by 480, so a run that ignored --size would fail on the
// image's size before any pixel is compared.
TEST_P(PictureTest, IsTheCoresDrawing)
{
    TScratchFolder Dir;
    const QString Out = Dir.filePath("figure.png");
    const TRun Run = RunRender(GetParam().Arguments + QStringList{"--size", "500x400", "--out", Out});
    ASSERT_EQ(Run.Status, 0) << qPrintable(Run.Err);
    figures::TRasterCanvas Expected(500, 400, 0xF0F0F0);
    GetParam().Draw(Expected);
    const QImage Image = QImage(Out).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Image.size(), QSize(500, 400));
    std::int64_t Black = 0;
    for (int Y = 0; Y < 400; ++Y)
        for (int X = 0; X < 500; ++X) {
            ASSERT_EQ(Image.pixel(X, Y), Expected.Pixel(X, Y)) << "at " << X << ", " << Y;
            // Counted on the expected canvas, which is enough: the assertion above has just shown
            // that the picture's pixel is equal.
            Black += Expected.Pixel(X, Y) == figures::BlackPixel;
        }
    // A picture of nothing would match a core that draws nothing.
    EXPECT_GT(Black, 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureTest,
    testing::Values(
        TPictureCase{"sierpinski_age_7", {"sierpinski", "--age", "7"},
                     [](figures::TRasterCanvas& C) {
                         figures::TSierpinskiState State;
                         figures::RunSierpinski(C, 500, 400, 7, State);
                     }},
        TPictureCase{"tree_third_press_rnd_30",
                     {"tree", "--age", "14", "--left", "30", "--right", "20", "--rnd", "30", "--height", "90", "--press", "3"},
                     [](figures::TRasterCanvas& C) {
                         const figures::TTreeFields Fields{14, 30, 20, 30, 90};
                         figures::TTreeState State;
                         // Runs for presses 1 and 2. Each gets a canvas of its own that is
                         // dropped, while State keeps the place in the random sequence for the
                         // third press drawn on C.
                         for (int Press = 1; Press < 3; ++Press) {
                             figures::TRasterCanvas Earlier(500, 400, 0xF0F0F0);
                             figures::RunTree(Earlier, 500, 400, Fields, State);
                         }
                         figures::RunTree(C, 500, 400, Fields, State);
                     }},
        TPictureCase{"dragon_age_18", {"dragon", "--age", "18"},
                     [](figures::TRasterCanvas& C) { figures::RunDragon(C, 500, 400, 18); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A picture of lines is the library's for the press figure-render draws, from where that press
// starts, whether the extension or --format chooses it and wherever it goes.
struct TVectorCase {
    const char* Name;
    QStringList Arguments;
    // Used three ways: as the extension of the file, as the value of --format, and as the format
    // asked of the library.
    const char* Format;
    // The same press in the library's terms. It has to agree with Arguments field by field,
    // defaults included.
    figures::TVectorRequest Request;
};

class VectorPictureTest : public testing::TestWithParam<TVectorCase> {};

TEST_P(VectorPictureTest, IsTheLibrarysPictureOfThePress)
{
    QByteArray Expected;
    // An empty string means success, and a message would be printed by the failed assertion. The
    // expected bytes must exist before the program's output can be judged.
    ASSERT_EQ(EncodeVectorPicture(GetParam().Request, GetParam().Format, Expected), QString());
    TScratchFolder Dir;
    const QString Out = Dir.filePath(QStringLiteral("figure.") + GetParam().Format);
    const TRun ToFile = RunRender(GetParam().Arguments + QStringList{"--out", Out});
    ASSERT_EQ(ToFile.Status, 0) << qPrintable(ToFile.Err);
    // The same press again, now to standard output. No extension tells the format there, so
    // --format has to.
    const TRun ToOutput = RunRender(GetParam().Arguments + QStringList{"--out", "-", "--format", GetParam().Format});
    ASSERT_EQ(ToOutput.Status, 0) << qPrintable(ToOutput.Err);
    if (QByteArray(GetParam().Format) == "svg") {
        // An SVG of the same press must be the same to the byte. The comparison sits inside
        // EXPECT_TRUE so that a failure does not print two whole pictures.
        EXPECT_TRUE(Contents(Out) == Expected);
        EXPECT_TRUE(ToOutput.OutBytes == Expected);
    } else {
        // A PDF carries the time it was made: the same size, the same page.
        EXPECT_EQ(Contents(Out).size(), Expected.size());
        EXPECT_EQ(ToOutput.OutBytes.size(), Expected.size());
        EXPECT_TRUE(ToOutput.OutBytes.startsWith("%PDF-"));
    }
    EXPECT_EQ(Entries(Dir.path()), QStringList{QFileInfo(Out).fileName()});
}

// Builds the request for a press that has others before it. NumbersBefore is how many random
// numbers those used, and skipping them puts the tree's state where drawing the earlier trees
// would. The default of 0 is a first press.
figures::TVectorRequest VectorRequest(figures::TPage Page, figures::TTreeFields Fields, int Width, int Height,
                                      std::uint64_t NumbersBefore = 0)
{
    figures::TVectorRequest Request{Page, Fields, figures::TTreeState(), Width, Height};
    Request.TreeStart.Random.Skip(NumbersBefore);
    return Request;
}

// The third press skips twice the numbers of one tree, as two equal trees came before it. After
// --before 3,6 the skip is the sum for Ages 3 and 6, with the other fields unchanged. Sierpinski
// and dragon rows repeat the default angles, RND and height, because a request carries the fields
// of the tree for any figure.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorPictureTest,
    testing::Values(
        TVectorCase{"sierpinski_age_12_svg", {"sierpinski", "--age", "12"}, "svg",
                    VectorRequest(figures::TPage::Sierpinski, {12, 25, 25, 0, 120}, 642, 480)},
        TVectorCase{"tree_third_press_svg",
                    {"tree", "--age", "10", "--rnd", "10", "--press", "3", "--size", "400x300"},
                    "svg",
                    VectorRequest(figures::TPage::Tree, {10, 25, 25, 10, 120}, 400, 300,
                                  2 * figures::NumbersOfTree({10, 25, 25, 10, 120}))},
        TVectorCase{"tree_after_other_ages_pdf",
                    {"tree", "--age", "8", "--rnd", "5", "--before", "3,6"},
                    "pdf",
                    VectorRequest(figures::TPage::Tree, {8, 25, 25, 5, 120}, 642, 480,
                                  figures::NumbersOfTree({3, 25, 25, 5, 120}) +
                                      figures::NumbersOfTree({6, 25, 25, 5, 120}))},
        TVectorCase{"dragon_age_14_svg", {"dragon", "--age", "14"}, "svg",
                    VectorRequest(figures::TPage::Dragon, {14, 25, 25, 0, 120}, 642, 480)},
        TVectorCase{"dragon_age_14_pdf", {"dragon", "--age", "14"}, "pdf",
                    VectorRequest(figures::TPage::Dragon, {14, 25, 25, 0, 120}, 642, 480)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Too many lines for a file: one line that names the deepest Age that fits, status 1, no file.
TEST(FigureRender, APictureOfLinesTooLargeIsRefusedNamingTheAgeThatFits)
{
    TScratchFolder Dir;
    const QString Out = Dir.filePath("dragon.svg");
    // Age 32 passes the argument checks, so this is a failure of status 1 and not a wrong command
    // line.
    const TRun Run = RunRender({"dragon", "--age", "32", "--out", Out});
    EXPECT_EQ(Run.Status, 1);
    EXPECT_EQ(Run.Err.count('\n'), 1) << qPrintable(Run.Err);
    // The expected Age is asked of the library and not written as a number, so the test follows a
    // change of the size limit. The kind is asserted before DeepestAge is read.
    const figures::TVectorOutcome Outcome =
        figures::MakeVectorFigure(VectorRequest(figures::TPage::Dragon, {32, 25, 25, 0, 120}, 642, 480));
    ASSERT_EQ(Outcome.Kind, figures::TVectorOutcome::TKind::TooLarge);
    EXPECT_TRUE(Run.Err.contains(QStringLiteral("Age %1 is the deepest of these fields that fits").arg(Outcome.DeepestAge)))
        << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Err.contains("png, bmp or pbm")) << qPrintable(Run.Err);
    EXPECT_TRUE(Entries(Dir.path()).isEmpty());
    // The Age that the message recommends must really work, at the same path.
    EXPECT_EQ(RunRender({"dragon", "--age", QString::number(Outcome.DeepestAge), "--out", Out}).Status, 0);
}

// The segments and the picture of one press are each what that press draws alone.
TEST(FigureRender, SegmentsAndPictureTogetherAreEachAsAlone)
{
    TScratchFolder Dir;
    // A second press with RND above 0 makes the random state matter. If writing the segments moved
    // the sequence on for the picture, the two pictures below would differ.
    const QStringList Fields = {"tree", "--age", "12", "--rnd", "25", "--left", "40", "--press", "2"};
    const TRun Both = RunRender(Fields + QStringList{"--segments", "--out", Dir.filePath("both.png")});
    const TRun Segments = RunRender(Fields + QStringList{"--segments"});
    const TRun Picture = RunRender(Fields + QStringList{"--out", Dir.filePath("alone.png")});
    ASSERT_EQ(Both.Status, 0) << qPrintable(Both.Err);
    ASSERT_EQ(Segments.Status, 0) << qPrintable(Segments.Err);
    ASSERT_EQ(Picture.Status, 0) << qPrintable(Picture.Err);
    EXPECT_TRUE(Both.Out == Segments.Out);
    // A fixed count, 2^13 - 1, so that two equally empty outputs cannot pass as equal.
    EXPECT_EQ(Both.Out.count('\n'), 8191);
    EXPECT_EQ(Contents(Dir.filePath("both.png")), Contents(Dir.filePath("alone.png")));
}

TEST(FigureRender, TheDeepestSierpinskiFinishes)
{
    TScratchFolder Dir;
    // The largest 32-bit Age. Finishing with status 0 is the whole check, as a recursion that went
    // through each triangle of so many levels would not end. The picture itself is not compared.
    EXPECT_EQ(RunRender({"sierpinski", "--age", "2147483647", "--out", Dir.filePath("x.png")}).Status, 0);
}

TEST(RenderArguments, DefaultsAreTheFieldsInitialValues)
{
    // The --segments switch is there because a command with nothing to write is refused, and then
    // there would be no job to look at.
    const TParsedArguments Parsed = ParseRenderArguments({"tree", "--segments"});
    // Stops the test when parsing failed, as the lines below dereference Job.
    ASSERT_TRUE(Parsed.Job);
    EXPECT_EQ(Parsed.Job->Fields.Age, 1);
    EXPECT_EQ(Parsed.Job->Fields.LeftAngle, 25);
    EXPECT_EQ(Parsed.Job->Fields.RightAngle, 25);
    EXPECT_EQ(Parsed.Job->Fields.RND, 0);
    EXPECT_EQ(Parsed.Job->Fields.Height, 120);
    EXPECT_EQ(Parsed.Job->Press, 1);
    EXPECT_EQ(std::make_pair(Parsed.Job->Width, Parsed.Job->Height), std::make_pair(642, 480));
}

}  // namespace

namespace {

TEST(RenderArguments, AnErrorStaysOnOneLineWhateverItQuotes)
{
    // The line break is placed in turn as the figure's name, inside a value and, as a carriage
    // return, in an option's name, so each of these messages has to deal with what it quotes.
    for (const QStringList& Arguments : {QStringList{"\n"}, QStringList{"tree", "--age", "1\n2"}, QStringList{"--\r"}}) {
        const TParsedArguments Parsed = ParseRenderArguments(Arguments);
        EXPECT_FALSE(Parsed.Job);
        EXPECT_FALSE(Parsed.Error.isEmpty());
        EXPECT_FALSE(Parsed.Error.contains('\n') || Parsed.Error.contains('\r')) << qPrintable(Parsed.Error);
    }
}

TEST(RenderArguments, AnEchoedArgumentIsCutToAReadableLength)
{
    const QString Long(100000, 'k');
    // The long text stands in five places, each with its own message: the figure, an argument too
    // many, an option's name, an Age and a size.
    for (const QStringList& Arguments :
         {QStringList{Long}, QStringList{"tree", "dragon", Long}, QStringList{"tree", "--" + Long},
          QStringList{"tree", "--age", Long}, QStringList{"tree", "--size", Long}}) {
        const TParsedArguments Parsed = ParseRenderArguments(Arguments);
        ASSERT_FALSE(Parsed.Job);
        // The limit covers the message as a whole, not just the quoted part. The failure output is
        // cut to 200 characters, so a message that was not shortened does not flood the log.
        EXPECT_LT(Parsed.Error.size(), 160) << qPrintable(Parsed.Error.left(200));
        // At least ten characters of the argument must survive the cut, so that the user can still
        // tell which one is meant.
        EXPECT_TRUE(Parsed.Error.contains("kkkkkkkkkk")) << qPrintable(Parsed.Error.left(200));
    }
}

}  // namespace
