#include "RenderArguments.h"

#include "figures/Fields.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <climits>
#include <stdexcept>

namespace {

struct TRange {
    std::int64_t Min, Max;
};

QString Describe(TRange Range)
{
    return QStringLiteral("%1..%2").arg(Range.Min).arg(Range.Max);
}

constexpr TRange AnyInt{INT32_MIN, INT32_MAX};

// An error is one line whatever it quotes: control characters are spelled out.
QString Escaped(const QString& Text)
{
    QString Result;
    for (const QChar C : Text)
        Result += C.unicode() < 0x20 || C.unicode() == 0x7F ? QStringLiteral("\\x%1").arg(C.unicode(), 2, 16, QChar('0'))
                                                             : QString(C);
    return Result;
}

// A whole 32-bit number inside Range, or an error naming the option and the range.
std::optional<std::int32_t> ReadNumber(const QCommandLineParser& Parser, const QString& Name, TRange Range,
                                       QString& Error)
{
    bool Ok = false;
    const QString Text = Parser.value(Name);
    const qlonglong Value = Text.toLongLong(&Ok);
    if (!Ok || Value < Range.Min || Value > Range.Max) {
        Error = QStringLiteral("--%1 must be a whole number in %2, not %3").arg(Name, Describe(Range), QuotedArgument(Text));
        return std::nullopt;
    }
    return static_cast<std::int32_t>(Value);
}

struct TFigureOptions {
    const char* Name;
    TRenderJob::TFigureKind Figure;
    figures::TPage Page;
    bool Tree;
};

constexpr TFigureOptions Figures[] = {
    {"sierpinski", TRenderJob::TFigureKind::Sierpinski, figures::TPage::Sierpinski, false},
    {"tree", TRenderJob::TFigureKind::Tree, figures::TPage::Tree, true},
    {"dragon", TRenderJob::TFigureKind::Dragon, figures::TPage::Dragon, false},
};

constexpr TRange RangeOf(const figures::TField& Field)
{
    return {Field.Min, Field.Max};
}

constexpr const figures::TField& AgeOf(figures::TPage Page)
{
    for (const figures::TField& Field : figures::Fields)
        if (Field.Page == Page && Field.Option == "age")
            return Field;
    throw std::invalid_argument("every figure page has an Age");
}

constexpr TRange PressRange{1, MaxPress};

}  // namespace

QString QuotedArgument(const QString& Argument)
{
    constexpr qsizetype Shown = 40;
    if (Argument.size() <= Shown)
        return QStringLiteral("\"%1\"").arg(Escaped(Argument));
    return QStringLiteral("\"%1\"... (%2 characters)").arg(Escaped(Argument.left(Shown))).arg(Argument.size());
}

QString RenderUsage()
{
    return QStringLiteral(
               "Usage: figure-render sierpinski [--age N] [--size WxH] [--out FILE] [--segments]\n"
               "  or:  figure-render tree [--age N] [--left D] [--right D] [--rnd N] [--height N] [--press K] [--size WxH] [--out FILE] [--segments]\n"
               "  or:  figure-render dragon [--age N] [--size WxH] [--out FILE] [--segments]\n"
               "  or:  figure-render --help | --version\n"
               "Draws a page's figure as its command does, on an off-screen area, and writes the\n"
               "picture (--out), the segments drawn (--segments) or both.\n"
               "\n"
               "Options:\n"
               "  --age N      depth; sierpinski %1, tree %2, dragon %3 (default 1)\n"
               "  --left D     tree: left angle in degrees, %4 (default 25)\n"
               "  --right D    tree: right angle in degrees, %4 (default 25)\n"
               "  --rnd N      tree: bound of the random lengthening, %5 (default 0; below 0 draws nothing)\n"
               "  --height N   tree: trunk length, %6 (default 120)\n"
               "  --press K    tree: the K-th press after the program starts, %7 (default 1)\n"
               "  --before A,B tree: Ages of the trees pressed first, the other fields the same; with\n"
               "               --press K the K - 1 presses at --age come after them\n"
               "  --size WxH   area size, each side 1..%8, at most %9 pixels (default 642x480)\n"
               "  --out FILE   write the area as an image; the extension chooses the format (.png, .pbm, ...)\n"
               "  --segments   print the segments drawn, one \"x1 y1 x2 y2\" line each, as they are drawn\n"
               "  --help       print this help\n"
               "  --version    print the version\n"
               "\n"
               "What --segments prints:\n"
               "  The tree and the dragon print every segment of the recursion, in the recursion's\n"
               "  order, and so does the Sierpinski triangle up to Age 10. From Age 11 the Sierpinski\n"
               "  triangle prints the distinct segments of its settled levels instead, 37,837 lines at\n"
               "  every Age, which light the same pixels as the full recursion.\n"
               "\n"
               "Exit status:\n"
               "  0 when everything asked for is written, 1 when a file or the standard output cannot\n"
               "  be written, 2 for a wrong, missing or out-of-range argument.\n")
        .arg(Describe(RangeOf(AgeOf(figures::TPage::Sierpinski))), Describe(RangeOf(AgeOf(figures::TPage::Tree))),
             Describe(RangeOf(AgeOf(figures::TPage::Dragon))), Describe(AnyInt),
             Describe(RangeOf(figures::FieldOf(figures::TPage::Tree, "rnd"))),
             Describe(RangeOf(figures::FieldOf(figures::TPage::Tree, "height"))), Describe(PressRange))
        .arg(MaxSide)
        .arg(MaxPixels);
}

namespace {

TParsedArguments Parse(const QStringList& Arguments)
{
    QCommandLineParser Parser;
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QStringList Valued = {"age", "left", "right", "rnd", "height", "press", "before", "size", "out"};
    for (const QString& Name : Valued)
        Parser.addOption(QCommandLineOption(Name, Name, "value"));
    Parser.addOption(QCommandLineOption("segments"));
    Parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
    Parser.addOption(QCommandLineOption("version"));

    TParsedArguments Result;
    if (!Parser.parse(QStringList{"figure-render"} + Arguments)) {
        const QStringList Unknown = Parser.unknownOptionNames();
        Result.Error = Unknown.isEmpty() ? Parser.errorText() : QStringLiteral("Unknown option %1").arg(QuotedArgument(Unknown[0]));
        return Result;
    }
    // The same option twice is more likely a slip than a wish for the last one.
    QStringList Seen;
    for (QString Name : Parser.optionNames()) {
        if (Name == QLatin1String("h"))
            Name = QStringLiteral("help");
        if (Seen.contains(Name)) {
            Result.Error = QStringLiteral("--%1 is given more than once").arg(Name);
            return Result;
        }
        Seen << Name;
    }
    TRenderJob Job;
    if (Parser.isSet("help") || Parser.isSet("version")) {
        Job.Help = Parser.isSet("help");
        Job.Version = !Job.Help;
        Result.Job = Job;
        return Result;
    }
    const QStringList Positional = Parser.positionalArguments();
    if (Positional.size() != 1) {
        Result.Error = Positional.isEmpty() ? QStringLiteral("No figure named: choose sierpinski, tree or dragon")
                                            : QStringLiteral("Only one figure at a time, not %1").arg(QuotedArgument(Positional.join(' ')));
        return Result;
    }
    const TFigureOptions* Figure = nullptr;
    for (const TFigureOptions& Candidate : Figures)
        if (Positional[0] == QLatin1String(Candidate.Name))
            Figure = &Candidate;
    if (!Figure) {
        Result.Error = QStringLiteral("Unknown figure %1: choose sierpinski, tree or dragon").arg(QuotedArgument(Positional[0]));
        return Result;
    }
    Job.Figure = Figure->Figure;
    for (const char* TreeOnly : {"left", "right", "rnd", "height", "press", "before"}) {
        if (!Figure->Tree && Parser.isSet(TreeOnly)) {
            Result.Error = QStringLiteral("--%1 applies to the tree only").arg(TreeOnly);
            return Result;
        }
    }

    QString Error;
    auto Read = [&](const char* Name, TRange Range, std::int32_t& Into) {
        if (!Error.isEmpty() || !Parser.isSet(Name))
            return;
        if (const auto Value = ReadNumber(Parser, Name, Range, Error))
            Into = *Value;
    };
    // The pages' fields, each from its initial value unless its option is given.
    const figures::TField& Age = AgeOf(Figure->Page);
    Job.Fields.Age = Age.Initial;
    Read("age", RangeOf(Age), Job.Fields.Age);
    using figures::FieldOf, figures::TPage;
    Read("left", RangeOf(FieldOf(TPage::Tree, "left")), Job.Fields.LeftAngle);
    Read("right", RangeOf(FieldOf(TPage::Tree, "right")), Job.Fields.RightAngle);
    Read("rnd", RangeOf(FieldOf(TPage::Tree, "rnd")), Job.Fields.RND);
    Read("height", RangeOf(FieldOf(TPage::Tree, "height")), Job.Fields.Height);
    Read("press", PressRange, Job.Press);
    if (!Error.isEmpty()) {
        Result.Error = Error;
        return Result;
    }
    if (Parser.isSet("before")) {
        const QStringList Ages = Parser.value("before").split(u',');
        for (const QString& Text : Ages) {
            bool Ok = false;
            const qlonglong Age = Text.toLongLong(&Ok);
            if (!Ok || Age < AgeOf(Figure->Page).Min || Age > AgeOf(Figure->Page).Max || Ages.size() > MaxPress) {
                Result.Error = QStringLiteral("--before must be at most %1 Ages in %2, separated by commas, not %3")
                                   .arg(MaxPress)
                                   .arg(Describe(RangeOf(AgeOf(Figure->Page))), QuotedArgument(Parser.value("before")));
                return Result;
            }
            Job.AgesBefore.push_back(static_cast<std::int32_t>(Age));
        }
    }

    if (Parser.isSet("size")) {
        static const QRegularExpression Size(QStringLiteral("^(\\d{1,9})x(\\d{1,9})$"));
        const QRegularExpressionMatch Match = Size.match(Parser.value("size"));
        const qlonglong W = Match.hasMatch() ? Match.captured(1).toLongLong() : 0;
        const qlonglong H = Match.hasMatch() ? Match.captured(2).toLongLong() : 0;
        if (W < 1 || H < 1 || W > MaxSide || H > MaxSide || W * H > MaxPixels) {
            Result.Error = QStringLiteral("--size must be WxH with each side 1..%1 and at most %2 pixels, not %3")
                               .arg(MaxSide)
                               .arg(MaxPixels)
                               .arg(QuotedArgument(Parser.value("size")));
            return Result;
        }
        Job.Width = static_cast<std::int32_t>(W);
        Job.Height = static_cast<std::int32_t>(H);
    }
    if (Parser.isSet("out")) {
        Job.Out = Parser.value("out");
        if (Job.Out.isEmpty()) {
            Result.Error = QStringLiteral("--out needs a file name");
            return Result;
        }
    }
    Job.Segments = Parser.isSet("segments");
    if (Job.Out.isEmpty() && !Job.Segments) {
        Result.Error = QStringLiteral("Nothing to write: give --out FILE, --segments or both");
        return Result;
    }
    Result.Job = Job;
    return Result;
}

}  // namespace

TParsedArguments ParseRenderArguments(const QStringList& Arguments)
{
    TParsedArguments Result = Parse(Arguments);
    Result.Error = Escaped(Result.Error);
    return Result;
}
