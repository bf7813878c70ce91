// Where figure-render's picture goes: links, devices, names of any bytes, the standard output,
// and the format that --format or the extension chooses.

#include "RunRender.h"
#include "ScratchFolder.h"

#include "figures/Dragon.h"
#include "figures/Raster.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& File)
{
    std::ifstream In(File, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

// The PNG of dragon Age 12 on the default area, as the core draws it.
bool IsTheDragon(const std::string& Png)
{
    figures::TRasterCanvas Expected(642, 480, 0xF0F0F0);
    figures::RunDragon(Expected, 642, 480, 12);
    const QImage Image = QImage::fromData(QByteArray::fromStdString(Png), "PNG").convertToFormat(QImage::Format_RGB32);
    return Image == QImage(reinterpret_cast<const uchar*>(Expected.Bits()), 642, 480, 642 * 4, QImage::Format_RGB32);
}

std::vector<std::string> Listing(const fs::path& Folder)
{
    std::vector<std::string> Names;
    for (const auto& Entry : fs::recursive_directory_iterator(Folder))
        Names.push_back(Entry.path().lexically_relative(Folder).native());
    std::sort(Names.begin(), Names.end());
    return Names;
}

// A link given as --out, with a name in UTF-8 or not, and what it points at: the picture goes
// where the link leads and the link stays as it was.
struct TLinkCase {
    const char* Name;
    std::string Link;
    std::string Target;     // the link's text
    std::string Reached;    // the file the picture must reach, relative to the folder; empty for a device
    bool TargetExists;
};

class LinkTest : public testing::TestWithParam<TLinkCase> {};

TEST_P(LinkTest, IsWrittenThroughAndKept)
{
    TScratchFolder Dir;
    const fs::path Folder = Dir.path().toStdString();
    fs::create_directory(Folder / "sub");
    const TLinkCase& Case = GetParam();
    if (Case.TargetExists && !Case.Reached.empty()) {
        std::ofstream(Folder / Case.Reached) << "the old picture";
    }
    fs::create_symlink(Case.Target, Folder / Case.Link);
    const auto [Status, Error] = RunRenderWithBytes({"dragon", "--age", "12", "--out", Case.Link}, Folder.native());
    ASSERT_EQ(Status, 0) << Error;
    EXPECT_EQ(Error, "");
    ASSERT_TRUE(fs::is_symlink(Folder / Case.Link));
    EXPECT_EQ(fs::read_symlink(Folder / Case.Link).native(), Case.Target);
    if (Case.Reached.empty()) {
        struct stat Device {};
        ASSERT_EQ(stat(Case.Target.c_str(), &Device), 0);
        EXPECT_TRUE(S_ISCHR(Device.st_mode));
    } else {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Folder / Case.Reached)));
        EXPECT_TRUE(IsTheDragon(Bytes(Folder / Case.Reached)));
    }
    // Nothing else is left in the folder: no stand-in, no temporary file.
    std::vector<std::string> Wanted{"sub", Case.Link};
    if (!Case.Reached.empty())
        Wanted.push_back(Case.Reached);
    std::sort(Wanted.begin(), Wanted.end());
    EXPECT_EQ(Listing(Folder), Wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkTest,
    testing::Values(TLinkCase{"utf8_to_a_file", "link.png", "real.png", "real.png", true},
                    TLinkCase{"not_utf8_to_a_file", "link\xff.png", "real\xfe.png", "real\xfe.png", true},
                    TLinkCase{"not_utf8_to_a_file_in_a_folder", "link\xff.png", "sub/real\xfe.png", "sub/real\xfe.png", true},
                    TLinkCase{"not_utf8_to_a_new_file", "link\xff.png", "sub/new\xfe.png", "sub/new\xfe.png", false},
                    TLinkCase{"utf8_to_a_new_file", "link.png", "sub/new.png", "sub/new.png", false},
                    TLinkCase{"utf8_to_dev_null", "null.png", "/dev/null", "", true},
                    TLinkCase{"not_utf8_to_dev_null", "null\xff.png", "/dev/null", "", true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A link to a link: the picture goes to the end of the chain, every link kept.
TEST(OutputTarget, AChainOfLinksWithForeignBytesLeadsToItsEnd)
{
    TScratchFolder Dir;
    const fs::path Folder = Dir.path().toStdString();
    fs::create_directory(Folder / "sub\xfd");
    fs::create_symlink("sub\xfd/second\xfe.png", Folder / "first\xff.png");
    fs::create_symlink("end\xfc.png", Folder / "sub\xfd" / "second\xfe.png");
    const auto [Status, Error] = RunRenderWithBytes({"dragon", "--age", "12", "--out", "first\xff.png"}, Folder.native());
    ASSERT_EQ(Status, 0) << Error;
    EXPECT_TRUE(fs::is_symlink(Folder / "first\xff.png"));
    EXPECT_TRUE(fs::is_symlink(Folder / "sub\xfd" / "second\xfe.png"));
    EXPECT_TRUE(IsTheDragon(Bytes(Folder / "sub\xfd" / "end\xfc.png")));
}

// A device named by a name of foreign bytes, or reached through one, is written in place: a
// full one says so, and is still the device afterwards.
TEST(OutputTarget, AFullDeviceBehindAForeignNameIsAnError)
{
    TScratchFolder Dir;
    const fs::path Folder = Dir.path().toStdString();
    fs::create_symlink("/dev/full", Folder / "full\xff.png");
    const auto [Status, Error] = RunRenderWithBytes({"dragon", "--age", "12", "--out", "full\xff.png"}, Folder.native());
    EXPECT_EQ(Status, 1);
    EXPECT_NE(Error.find("No space left on device"), std::string::npos) << Error;
    EXPECT_EQ(std::count(Error.begin(), Error.end(), '\n'), 1) << Error;
    EXPECT_TRUE(fs::is_symlink(Folder / "full\xff.png"));
    EXPECT_EQ(Listing(Folder), std::vector<std::string>{"full\xff.png"});
}

// The picture on the standard output is the file's picture, byte for byte, in each format;
// so is a picture written to /dev/stdout, a device behind a link.
struct TStandardOutputCase {
    const char* Name;
    QString Out;
    const char* Format;
};

class StandardOutputTest : public testing::TestWithParam<TStandardOutputCase> {};

TEST_P(StandardOutputTest, HoldsTheFilesBytes)
{
    TScratchFolder Dir;
    const QString File = Dir.filePath(QStringLiteral("tree.") + GetParam().Format);
    const QStringList Fields = {"tree", "--age", "11", "--rnd", "7", "--press", "2"};
    ASSERT_EQ(RunRender(Fields + QStringList{"--out", File}).Status, 0);
    const TRun Run = RunRender(Fields + QStringList{"--out", GetParam().Out, "--format", GetParam().Format});
    ASSERT_EQ(Run.Status, 0) << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Err.isEmpty()) << qPrintable(Run.Err);
    EXPECT_FALSE(Run.OutBytes.isEmpty());
    EXPECT_TRUE(Run.OutBytes == Contents(File));
    EXPECT_EQ(Entries(Dir.path()), QStringList{QFileInfo(File).fileName()});
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardOutputTest,
                         testing::Values(TStandardOutputCase{"png", "-", "png"}, TStandardOutputCase{"bmp", "-", "bmp"},
                                         TStandardOutputCase{"pbm", "-", "pbm"},
                                         TStandardOutputCase{"dev_stdout_png", "/dev/stdout", "png"},
                                         TStandardOutputCase{"dev_stdout_in_capitals", "/dev/stdout", "PBM"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The format a file holds, by its first bytes.
std::string FormatOf(const QByteArray& File)
{
    return File.startsWith("\x89PNG") ? "png" : File.startsWith("BM") ? "bmp" : File.startsWith("P4") ? "pbm" : "?";
}

// What --format and the extension choose together.
struct TFormatCase {
    const char* Name;
    const char* File;
    QStringList Format;  // --format and its value, or nothing
    const char* Written; // the format the file holds
};

class FormatTest : public testing::TestWithParam<TFormatCase> {};

TEST_P(FormatTest, WritesTheChosenFormat)
{
    TScratchFolder Dir;
    const QString File = Dir.filePath(GetParam().File);
    const TRun Run = RunRender(QStringList{"dragon", "--age", "9", "--out", File} + GetParam().Format);
    ASSERT_EQ(Run.Status, 0) << qPrintable(Run.Err);
    EXPECT_EQ(FormatOf(Contents(File)), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTest,
    testing::Values(TFormatCase{"extension_alone", "figure.bmp", {}, "bmp"},
                    TFormatCase{"no_extension", "figure", {"--format", "png"}, "png"},
                    TFormatCase{"an_extension_of_no_format", "figure.data", {"--format", "bmp"}, "bmp"},
                    TFormatCase{"the_same_as_the_extension", "figure.PNG", {"--format", "png"}, "png"},
                    TFormatCase{"format_in_capitals", "figure", {"--format", "PBM"}, "pbm"},
                    TFormatCase{"after_equals", "figure", {"--format=bmp"}, "bmp"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Standard output as the picture's place: only with a format, and not beside the segments,
// which go there too.
struct TRefusedCase {
    const char* Name;
    QStringList Arguments;
    const char* Names;
};

class StandardOutputRefusedTest : public testing::TestWithParam<TRefusedCase> {};

TEST_P(StandardOutputRefusedTest, WithStatusTwoAndNothingWritten)
{
    const TRun Run = RunRender(GetParam().Arguments);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.OutBytes.isEmpty());
    EXPECT_TRUE(Run.Err.section('\n', 0, 0).startsWith(QLatin1String(GetParam().Names))) << qPrintable(Run.Err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardOutputRefusedTest,
    testing::Values(TRefusedCase{"without_a_format", {"dragon", "--out", "-"}, "figure-render: --out: \"-\""},
                    TRefusedCase{"dev_stdout_without_a_format", {"dragon", "--out", "/dev/stdout"},
                                 "figure-render: --out: \"/dev/stdout\" has no extension"},
                    TRefusedCase{"with_the_segments", {"dragon", "--out", "-", "--format", "png", "--segments"},
                                 "figure-render: --out: \"-\" and --segments would both write to the standard output"},
                    TRefusedCase{"with_the_segments_typed_with_one_dash",
                                 {"dragon", "-segments", "-out=-", "-format", "png"},
                                 "figure-render: -out: \"-\" and -segments"},
                    TRefusedCase{"a_format_without_a_picture", {"dragon", "--segments", "--format", "png"},
                                 "figure-render: --format: "}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
