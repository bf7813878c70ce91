/*
 * Turns the command line of figure-render into a TRenderJob or one error message, and builds the
 * synopsis and the help. Two tables, Figures and Options, drive both sides, so a name, a range or
 * a page rule is stated once for parsing and for help. Parse first sorts the arguments into
 * options, kept by table name, and positional ones, and only then checks how they combine and
 * reads their values, since a value's range can depend on the figure. The first error ends the
 * work, and a job is handed over only when everything has passed.
 */
#include "RenderArguments.h"

#include "Escaped.h"
#include "PictureFormats.h"

#include "figures/Fields.h"
#include "figures/Vector.h"

#include <charconv>
#include <climits>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include <string_view>

namespace {

// Both ends belong to the range. They are 64 bits wide, like the result of StrictNumber, so a
// typed number is compared before it is narrowed.
struct TRange {
    std::int64_t Min, Max;
};

QString Describe(TRange Range)
{
    return QStringLiteral("%1..%2").arg(Range.Min).arg(Range.Max);
}

// Used by the help and by the check in Parse, so the range printed is the range enforced.
constexpr TRange PressRange{1, MaxPress};

// A whole number as the help describes it: digits with an optional leading minus sign, nothing
// else, so that a number means one thing however it reached the program (no spaces a shell's
// quoting left in, no plus sign, no digits of other scripts).
std::optional<std::int64_t> StrictNumber(const QString& Text)
{
    // Twenty characters hold the longest 64-bit number, -9223372036854775808: a sign and 19
    // digits. Longer text could only overflow or be padded with zeros, and both are refused.
    if (Text.isEmpty() || Text.size() > 20)
        return std::nullopt;
    // toLatin1 cannot keep a character outside Latin-1, so the bytes are turned back and compared:
    // a difference means that the text held one.
    const QByteArray Latin = Text.toLatin1();
    if (QString::fromLatin1(Latin) != Text)
        return std::nullopt;
    std::int64_t Value = 0;
    // from_chars takes a minus sign but neither a plus sign nor leading spaces, and stops at the
    // first character that is no digit. "5x" thus gives 5 with End on the x, so End has to be
    // compared with the end of the text as well. A number too large for 64 bits comes back as an
    // error.
    const auto [End, Error] = std::from_chars(Latin.constData(), Latin.constData() + Latin.size(), Value);
    if (Error != std::errc() || End != Latin.constData() + Latin.size())
        return std::nullopt;
    return Value;
}

// The figures by the names figure-render takes, each one of the window's pages.
struct TFigure {
    const char* Name;
    figures::TPage Page;
};

// The order here is the order in the synopsis and the help. The two errors in Parse about a
// missing or unknown figure spell the names out themselves, so a new entry has to be added there
// too.
constexpr TFigure Figures[] = {
    {"sierpinski", figures::TPage::Sierpinski},
    {"tree", figures::TPage::Tree},
    {"dragon", figures::TPage::Dragon},
};

// The match is exact, case included. The pointer leads into the constant table, so it stays valid;
// nullptr means that no figure has the name.
const TFigure* FigureNamed(const QString& Name)
{
    for (const TFigure& Figure : Figures)
        if (Name == QLatin1String(Figure.Name))
            return &Figure;
    return nullptr;
}

constexpr const char* NameOf(figures::TPage Page)
{
    for (const TFigure& Figure : Figures)
        if (Figure.Page == Page)
            return Figure.Name;
    return "";
}

constexpr TRange RangeOf(const figures::TField& Field)
{
    return {Field.Min, Field.Max};
}

// The options, by their names without dashes. Each is typed "--name" or "-name"; one with a
// value takes it as "--name=value" or from the next argument, whatever that argument is.
struct TOption {
    const char* Name;
    // Must point at a string even for an option without a value, because Valued reads its first
    // character.
    const char* Value;                  // what the help calls its value; empty when it takes none
    std::optional<figures::TPage> Page; // the one page it applies to, or none for every page
    bool Field;                         // sets the page's field of its name, in the fields table's range
    // Null for a field option, so Field has to be tested before this is called. It is a function
    // because a QString filled in by arg cannot stand in a constexpr table.
    QString (*Help)();                  // what it does, for the help; a field's is the table's

    bool Valued() const { return *Value != '\0'; }
};

// The order is that of the help and the synopsis, and also the order in which fields are read,
// which decides the error reported when several values are wrong. A field option needs only its
// line here and its entry in the fields table; another kind also needs code in Parse that reads
// it. The page rule is enforced from the table for both kinds.
constexpr TOption Options[] = {
    {"age", "N", std::nullopt, true, nullptr},
    {"left", "D", figures::TPage::Tree, true, nullptr},
    {"right", "D", figures::TPage::Tree, true, nullptr},
    {"rnd", "N", figures::TPage::Tree, true, nullptr},
    {"height", "N", figures::TPage::Tree, true, nullptr},
    {"press", "K", figures::TPage::Tree, false,
     [] { return QStringLiteral("the K-th press after the program starts (%1, default 1)").arg(Describe(PressRange)); }},
    {"before", "A,B,...", figures::TPage::Tree, false,
     [] {
         return QStringLiteral("the Ages of up to %1 trees pressed first, the other fields the same; the K - 1 "
                               "presses of --press K come after them")
             .arg(MaxPress);
     }},
    {"size", "WxH", std::nullopt, false,
     [] {
         return QStringLiteral("the area's size, each side 1..%1, at most %2 pixels (default 642x480)")
             .arg(MaxSide)
             .arg(MaxPixels);
     }},
    {"out", "FILE", std::nullopt, false,
     [] {
         return QStringLiteral("write the area's picture to FILE, or with \"-\" to the standard output. A file "
                               "is replaced only once the new one is whole; a symbolic link is written through, "
                               "and a device in place");
     }},
    {"format", "F", std::nullopt, false,
     [] {
         return QStringLiteral("the image format: %1 or another that Qt writes (ppm, jpg, ...). Without it FILE's "
                               "extension chooses; with it an extension that names no format is left as it is, "
                               "and one that names another format is refused")
             .arg(NotedFormats());
     }},
    {"segments", "", std::nullopt, false,
     [] {
         return QStringLiteral("print the segments drawn, one \"x1 y1 x2 y2\" line each, as they are drawn; not "
                               "with the picture on the standard output");
     }},
    {"help", "", std::nullopt, false, [] { return QStringLiteral("print this help"); }},
    {"version", "", std::nullopt, false, [] { return QStringLiteral("print the version"); }},
};

// Every field option sets a field of the fields table on each page it applies to: FieldOf and
// TreeFieldOf do not compile for one that does not.
constexpr bool FieldOptionsAreFields()
{
    for (const TOption& Option : Options)
        for (const TFigure& Figure : Figures)
            if (Option.Field && (!Option.Page || *Option.Page == Figure.Page)) {
                static_cast<void>(figures::FieldOf(Figure.Page, Option.Name));
                static_cast<void>(figures::TreeFieldOf(Option.Name));
            }
    // The value says nothing by itself. The check is that the calls above can be evaluated at
    // compile time at all, which the static_assert forces.
    return true;
}
static_assert(FieldOptionsAreFields());

// The option as the help and the synopsis show it: "--left D".
QString TermOf(const TOption& Option)
{
    const QString Term = QStringLiteral("--") + QLatin1String(Option.Name);
    return Option.Valued() ? Term + u' ' + QLatin1String(Option.Value) : Term;
}

// The whole name must match: there are no abbreviations, and case counts. As -h finds the entry of
// help, "-h --help" is the same option given twice.
const TOption* OptionNamed(const QString& Name)
{
    // -h, as most programs take it.
    const QString Wanted = Name == QLatin1String("h") ? QStringLiteral("help") : Name;
    for (const TOption& Option : Options)
        if (Wanted == QLatin1String(Option.Name))
            return &Option;
    return nullptr;
}

// An option as it was given.
struct TGiven {
    QString Spelled;  // as typed, without any "=value"
    QString Value;
    // Where the value stands: the index of the argument that holds it, and in Offset the place in
    // that argument where it begins. "--out=a.png" as argument 3 gives 3 and 6; "--out" as
    // argument 3 followed by "a.png" gives 4 and 0.
    qsizetype Argument = -1;
    qsizetype Offset = 0;
};

// Another name for one format, which an extension and --format may each use.
QByteArray Canonical(const QByteArray& Format)
{
    if (Format == "jpeg")
        return "jpg";
    if (Format == "tiff")
        return "tif";
    return Format;
}

QString Wrong(const QString& Spelled, const QString& What)
{
    return QStringLiteral("%1: %2").arg(Spelled, What);
}

// Arguments must not begin with the program's own name, which would be taken for the figure.
// Result.Job is set on the two successful paths only, for help or version and at the very end;
// every other return leaves a message in Result.Error.
TParsedArguments Parse(const QStringList& Arguments, const QList<QByteArray>& ImageFormats)
{
    TParsedArguments Result;
    // The key is the name from the table, not the text typed, so "-age" and "--age" count as one
    // option.
    std::map<QString, TGiven> Given;
    QStringList Positional;
    bool OptionsEnded = false;
    for (qsizetype I = 0; I < Arguments.size(); ++I) {
        const QString& Argument = Arguments[I];
        // A lone "-" is an argument, not an option, as for most programs.
        if (OptionsEnded || !Argument.startsWith(u'-') || Argument == QLatin1String("-")) {
            // Positional arguments are collected wherever they stand, so "--age 5 tree" and "tree
            // --age 5" mean the same.
            Positional << Argument;
            continue;
        }
        if (Argument == QLatin1String("--")) {
            OptionsEnded = true;
            continue;
        }
        const qsizetype Dashes = Argument.startsWith(QLatin1String("--")) ? 2 : 1;
        // The first "=" ends the name and later ones belong to the value: "--out=a=b.png" names
        // the file a=b.png.
        const qsizetype Equals = Argument.indexOf(u'=', Dashes);
        const QString Spelled = Equals < 0 ? Argument : Argument.left(Equals);
        const TOption* Option = OptionNamed(Spelled.mid(Dashes));
        if (!Option) {
            Result.Error = QStringLiteral("unknown option %1").arg(QuotedArgument(Spelled));
            return Result;
        }
        // A repeated option is an error even with the same value; neither the first nor the last
        // one wins.
        if (Given.count(QLatin1String(Option->Name))) {
            Result.Error = Wrong(Spelled, QStringLiteral("given more than once"));
            return Result;
        }
        TGiven This{Spelled, QString(), I, 0};
        if (!Option->Valued()) {
            // Tested by the position of "=", not by the value, so "--segments=" is refused too.
            if (Equals >= 0) {
                Result.Error = Wrong(Spelled, QStringLiteral("takes no value"));
                return Result;
            }
        } else if (Equals >= 0) {
            // The value may be empty here, as in "--age=". StrictNumber refuses that for a number,
            // and the branch for --out refuses it for a file name.
            This.Value = Argument.mid(Equals + 1);
            This.Offset = Equals + 1;
        } else if (I + 1 < Arguments.size()) {
            This.Value = Arguments[++I];
            This.Argument = I;
        } else {
            Result.Error = Wrong(Spelled, QStringLiteral("needs a value"));
            return Result;
        }
        Given.emplace(QLatin1String(Option->Name), This);
    }
    const auto IsSet = [&Given](const char* Name) { return Given.count(QLatin1String(Name)) != 0; };
    // This and Value use at, which throws for an option that was not given, so IsSet has to be
    // asked first.
    const auto Spelled = [&Given](const char* Name) { return Given.at(QLatin1String(Name)).Spelled; };
    const auto Value = [&Given](const char* Name) { return Given.at(QLatin1String(Name)).Value; };

    TRenderJob Job;
    // Comes before the figure is looked for, so "--help" works alone, and help wins when both are
    // given. The loop above has already run to its end, though, so an unknown option beside --help
    // is still an error.
    if (IsSet("help") || IsSet("version")) {
        Job.Help = IsSet("help");
        Job.Version = !Job.Help;
        Result.Job = Job;
        return Result;
    }
    if (Positional.isEmpty()) {
        Result.Error = QStringLiteral("no figure named: choose sierpinski, tree or dragon");
        return Result;
    }
    const TFigure* Figure = FigureNamed(Positional[0]);
    if (!Figure) {
        Result.Error = QStringLiteral("unknown figure %1: choose sierpinski, tree or dragon").arg(QuotedArgument(Positional[0]));
        return Result;
    }
    if (Positional.size() > 1) {
        // After "--" an option's name is only an argument: say so rather than call it a figure.
        const QString Rest = QuotedArgument(Positional.mid(1).join(u' '));
        // "tree dragon" gets the first message. "tree -- --age 5" gets the second, with "--age 5"
        // as the unexpected text and the remark about "--".
        Result.Error = FigureNamed(Positional[1])
                           ? QStringLiteral("one figure at a time, not %1 and then %2").arg(QuotedArgument(Positional[0]), Rest)
                           : QStringLiteral("unexpected argument %1 after the figure %2%3")
                                 .arg(Rest, QuotedArgument(Positional[0]),
                                      OptionsEnded ? QStringLiteral(" (after \"--\" no argument is an option)")
                                                   : QString());
        return Result;
    }
    Job.Page = Figure->Page;
    // Refuses, for example, --left with the dragon. It has to come before the fields are read,
    // because that loop passes over options of other pages and would ignore such an option
    // silently. With several misplaced options, the first in the table is named.
    for (const TOption& Option : Options) {
        if (Option.Page && *Option.Page != Job.Page && IsSet(Option.Name)) {
            Result.Error = Wrong(Spelled(Option.Name),
                                 QStringLiteral("applies to the %1 only").arg(QLatin1String(NameOf(*Option.Page))));
            return Result;
        }
    }

    QString Error;
    // Does nothing once Error is set, so calls can follow one another untested and the first error
    // stands. An option that was not given leaves Into as it was.
    auto Read = [&](const char* Name, TRange Range, std::int32_t& Into) {
        if (!Error.isEmpty() || !IsSet(Name))
            return;
        const std::optional<std::int64_t> Number = StrictNumber(Value(Name));
        if (!Number || *Number < Range.Min || *Number > Range.Max) {
            Error = Wrong(Spelled(Name), QStringLiteral("must be a whole number in %1, not %2")
                                             .arg(Describe(Range), QuotedArgument(Value(Name))));
            return;
        }
        // The range check above is what makes the narrowing lossless, so each range passed in has
        // to fit 32 bits.
        Into = static_cast<std::int32_t>(*Number);
    };
    // The page's fields, each from its initial value unless its option is given.
    const figures::TField& Age = figures::FieldOf(Job.Page, "age");
    // Looked up for the chosen page, as both the initial value and the range are the page's. The
    // --before list is checked against this same range.
    Job.Fields.Age = Age.Initial;
    for (const TOption& Option : Options)
        if (Option.Field && (!Option.Page || *Option.Page == Job.Page))
            Read(Option.Name, RangeOf(figures::FieldOf(Job.Page, Option.Name)),
                 Job.Fields.*figures::TreeFieldOf(Option.Name));
    // Needs no test of the page: the loop above has already refused --press for another figure.
    Read("press", PressRange, Job.Press);
    if (!Error.isEmpty()) {
        Result.Error = Error;
        return Result;
    }
    if (IsSet("before")) {
        // split keeps empty parts, so "5,,6" and a trailing comma yield an empty text that
        // StrictNumber refuses. There is at least one part even for an empty value, so the loop
        // body, which also checks the length of the list, runs at least once.
        const QStringList Ages = Value("before").split(u',');
        for (const QString& Text : Ages) {
            const std::optional<std::int64_t> Number = StrictNumber(Text);
            if (!Number || *Number < Age.Min || *Number > Age.Max || Ages.size() > MaxPress) {
                Result.Error = Wrong(Spelled("before"), QStringLiteral("must be at most %1 Ages in %2, separated by "
                                                                       "commas, not %3")
                                                            .arg(MaxPress)
                                                            .arg(Describe(RangeOf(Age)), QuotedArgument(Value("before"))));
                return Result;
            }
            Job.AgesBefore.push_back(static_cast<std::int32_t>(*Number));
        }
    }

    if (IsSet("size")) {
        const QString Text = Value("size");
        // Splits at the first small x: "640x480" gives 640 and 480. In "1x2x3" the second part is
        // "2x3", which is no number. Without an x both sides stay unset and the check below
        // refuses the value.
        const qsizetype X = Text.indexOf(u'x');
        const std::optional<std::int64_t> W = X < 0 ? std::nullopt : StrictNumber(Text.left(X));
        const std::optional<std::int64_t> H = X < 0 ? std::nullopt : StrictNumber(Text.mid(X + 1));
        // The order matters: the product is formed only after both sides are known to be within
        // MaxSide, as two arbitrary 64-bit numbers could overflow when multiplied.
        if (!W || !H || *W < 1 || *H < 1 || *W > MaxSide || *H > MaxSide || *W * *H > MaxPixels) {
            Result.Error = Wrong(Spelled("size"), QStringLiteral("must be WxH with each side 1..%1 and at most %2 "
                                                                 "pixels, not %3")
                                                      .arg(MaxSide)
                                                      .arg(MaxPixels)
                                                      .arg(QuotedArgument(Text)));
            return Result;
        }
        Job.Width = static_cast<std::int32_t>(*W);
        Job.Height = static_cast<std::int32_t>(*H);
    }
    Job.Segments = IsSet("segments");

    if (IsSet("format") && !IsSet("out")) {
        Result.Error = Wrong(Spelled("format"), QStringLiteral("chooses the format of --out, which is not given"));
        return Result;
    }
    if (IsSet("out")) {
        const TGiven& Out = Given.at(QStringLiteral("out"));
        Job.Out = Out.Value;
        // Tells the caller which argument the name came from, and where in it the name starts, so
        // the name can also be taken from the argument as the system passed it. Only "--out=" or
        // "-out=" can stand before the name, all ASCII, so the offset is the same in characters
        // and in UTF-8 bytes.
        Job.OutArgument = Out.Argument;
        Job.OutOffset = Out.Offset;
        if (Job.Out.isEmpty()) {
            Result.Error = Wrong(Out.Spelled, QStringLiteral("needs a file name, or \"-\" for the standard output"));
            return Result;
        }
        // Refused because the picture's bytes and the segment lines would be mixed in one stream.
        if (Job.PictureToStandardOutput() && Job.Segments) {
            Result.Error = Wrong(Out.Spelled, QStringLiteral("\"-\" and %1 would both write to the standard output")
                                                  .arg(Spelled("segments")));
            return Result;
        }
        QByteArray Chosen;
        if (IsSet("format")) {
            // Lowered first, so "PNG" is found as "png"; ImageFormats has to list its names in
            // lower case. Comparing the text converted back refuses a name that Latin-1 cannot
            // hold. Chosen stays empty without --format, which the tests below rely on.
            Chosen = Value("format").toLower().toLatin1();
            if (!ImageFormats.contains(Chosen) || QString::fromLatin1(Chosen) != Value("format").toLower()) {
                Result.Error = Wrong(Spelled("format"), QStringLiteral("no image format named %1; %2 are the usual ones")
                                                            .arg(QuotedArgument(Value("format")),
                                                                 FormatNames(QStringLiteral("and"))));
                return Result;
            }
        }
        // The extension chooses when --format does not; an extension of another image format
        // than --format's would mislead whatever opens the file by its name.
        const qsizetype Slash = Job.Out.lastIndexOf(u'/');
        // The dot is looked for after the last slash only, so the folder in "out.d/tree" lends no
        // extension. Without a slash, lastIndexOf gives -1 and the whole name is the base.
        // "pics.v2/Tree.PNG" ends as the suffix "png".
        const QString Base = Job.Out.mid(Slash + 1);
        const qsizetype Dot = Base.lastIndexOf(u'.');
        const QString Suffix = Dot < 0 ? QString() : Base.mid(Dot + 1).toLower();
        const QByteArray Told = Suffix.toLatin1();
        // False for a missing extension and for one that names no format. With --format png,
        // "tree.v2" is therefore accepted under the name given.
        const bool Known = !Suffix.isEmpty() && QString::fromLatin1(Told) == Suffix && ImageFormats.contains(Told);
        if (Job.PictureToStandardOutput()) {
            if (Chosen.isEmpty()) {
                Result.Error = Wrong(Out.Spelled, QStringLiteral("\"-\" writes to the standard output, which needs "
                                                                 "--format %1")
                                                      .arg(FormatNames(QStringLiteral("or"))));
                return Result;
            }
        } else if (Chosen.isEmpty()) {
            if (!Known) {
                Result.Error = Wrong(Out.Spelled, Suffix.isEmpty()
                                                      ? QStringLiteral("%1 has no extension to choose the image "
                                                                       "format by; give --format")
                                                            .arg(QuotedArgument(Job.Out))
                                                      : QStringLiteral("no image format for the extension %1 of "
                                                                       "%2; give --format")
                                                            .arg(QuotedArgument(Suffix), QuotedArgument(Job.Out)));
                return Result;
            }
            Chosen = Told;
        } else if (Known && Canonical(Told) != Canonical(Chosen)) {
            // "tree.png" with --format jpg ends here, while "tree.jpeg" with --format jpg does
            // not, as Canonical makes both jpg.
            Result.Error = Wrong(Spelled("format"), QStringLiteral("%1, but the extension of %2 says %3")
                                                        .arg(QString::fromLatin1(Chosen), QuotedArgument(Job.Out),
                                                             QString::fromLatin1(Told)));
            return Result;
        }
        Job.Format = Chosen;
    }
    // An empty Job.Out can only mean that --out was not given, because an empty name was refused
    // above.
    if (Job.Out.isEmpty() && !Job.Segments) {
        Result.Error = QStringLiteral("nothing to write: give --out FILE, --segments or both");
        return Result;
    }
    Result.Job = Job;
    return Result;
}

// Help lines for one option: the term, then its description wrapped beside it. A wrapped line
// never starts with a dash, which help2man would take for another option.
QString OptionHelp(const QString& Term, const QString& Description)
{
    constexpr qsizetype Column = 20, Width = 79;
    std::vector<QStringList> Lines(1);
    qsizetype Length = Column;
    for (const QString& Word : Description.split(u' ', Qt::SkipEmptyParts)) {
        // A word too long for any line is put on an empty one and runs over; without the test for
        // an empty line, a blank line would come before it.
        if (!Lines.back().isEmpty() && Length + 1 + Word.size() > Width) {
            QStringList Next;
            // Takes the preceding word along, so that it starts the new line instead of the dash.
            // It is moved only when another word stays behind, so no line is emptied.
            if (Word.startsWith(u'-') && Lines.back().size() > 1)
                Next << Lines.back().takeLast();
            Lines.push_back(Next);
            // Counts the word that was moved, if any; the next statement adds the space and the
            // current word.
            Length = Column + Next.join(u' ').size();
        }
        Length += (Lines.back().isEmpty() ? 0 : 1) + Word.size();
        Lines.back() << Word;
    }
    // A term of up to 16 characters shares the line with its description: "  --before A,B,..." is
    // 18 long and two spaces bring it to column 20. A longer term stands alone, and the
    // description starts on the next line.
    QString Result = QStringLiteral("  ") + Term;
    // help2man needs two spaces between a term and its description.
    Result += Result.size() + 2 <= Column ? QString(Column - Result.size(), u' ') : QStringLiteral("\n") + QString(Column, u' ');
    for (std::size_t I = 0; I < Lines.size(); ++I)
        Result += (I == 0 ? QString() : QString(Column, u' ')) + Lines[I].join(u' ') + u'\n';
    return Result;
}

// What a field's option does, from the fields table: its meaning, range and initial value.
QString FieldHelp(const figures::TField& Field)
{
    // Taken with its length, so the text in the table need not end in a NUL.
    QString Meaning = QString::fromUtf8(Field.Meaning.data(), static_cast<qsizetype>(Field.Meaning.size()));
    if (!Meaning.isEmpty())
        Meaning[0] = Meaning[0].toLower();
    return QStringLiteral("%1 (%2, default %3)").arg(Meaning, Describe(RangeOf(Field))).arg(Field.Initial);
}

}  // namespace

// The argument is cut before it is escaped, so the cut cannot fall inside an escape. One of 50
// characters shows its first 40, then the count 50, which is that of the argument itself and not
// of its escaped form.
QString QuotedArgument(const QString& Argument)
{
    constexpr qsizetype Shown = 40;
    if (Argument.size() <= Shown)
        return QStringLiteral("\"%1\"").arg(Escaped(Argument));
    return QStringLiteral("\"%1\"... (%2 characters)").arg(Escaped(Argument.left(Shown))).arg(Argument.size());
}

QString RenderSynopsis()
{
    const QString Picture = QStringLiteral("[--size WxH] [--out FILE [--format F]] [--segments]");
    QString Synopsis;
    for (const TFigure& Figure : Figures) {
        QString Line = QStringLiteral("figure-render %1").arg(QLatin1String(Figure.Name));
        // Adds the options of this figure's page and the fields that every page has. Other options
        // that apply to every page are written by hand in Picture or in the last line, so a new
        // one has to be added there.
        for (const TOption& Option : Options)
            if (Option.Page == Figure.Page || (Option.Field && !Option.Page))
                Line += QStringLiteral(" [%1]").arg(TermOf(Option));
        Synopsis += (Synopsis.isEmpty() ? QStringLiteral("Usage: ") : QStringLiteral("  or:  ")) + Line + u' ' +
                    Picture + u'\n';
    }
    return Synopsis + QStringLiteral("  or:  figure-render --help | --version\n");
}

QString RenderUsage()
{
    QString Help = RenderSynopsis() +
                   QStringLiteral("Draws a page's figure as its command does, on an off-screen area, and writes the\n"
                                  "picture (--out), the segments drawn (--segments) or both.\n"
                                  "\n"
                                  "Options:\n");
    for (const TOption& Option : Options) {
        // A field's help is the table's, for each page it is on; another option's its own.
        QStringList Pages;
        // Collects one text per figure the option applies to: three for --age, each with its
        // page's own range and default, and one for --left. An option for every page that is no
        // field, such as --size, leaves the list empty and shows its own help without a figure's
        // name.
        for (const TFigure& Figure : Figures) {
            if (Option.Page && *Option.Page != Figure.Page)
                continue;
            if (Option.Field || Option.Page)
                Pages << QStringLiteral("%1: %2").arg(QLatin1String(Figure.Name),
                                                      Option.Field ? FieldHelp(figures::FieldOf(Figure.Page, Option.Name))
                                                                   : Option.Help());
        }
        Help += OptionHelp(TermOf(Option), Pages.isEmpty() ? Option.Help() : Pages.join(QStringLiteral("; ")));
    }
    // The text is a pattern for arg, which fills in %1, so a percent sign followed by a digit
    // elsewhere in it would be taken for a place to fill. The limit is given in millions of bytes,
    // rounded down.
    Help += QStringLiteral(
        "\n"
        "Every option may also be written with one dash (-age), and a value after \"=\"\n"
        "(--age=5). Numbers are whole, written in digits with an optional leading minus\n"
        "sign and nothing else: no plus sign, no spaces.\n"
        "\n"
        "What --segments prints:\n"
        "  The tree and the dragon print every segment of the recursion, in the recursion's\n"
        "  order, and so does the Sierpinski triangle up to Age 10. From Age 11 the Sierpinski\n"
        "  triangle prints the distinct segments of its settled levels instead, 37,837 lines at\n"
        "  every Age, which light the same pixels as the full recursion.\n"
        "\n"
        "Pictures of lines (svg, pdf):\n"
        "  The figure's own segments in the area's coordinates, each distinct one once (the\n"
        "  dragon's corners as the recursion computes them), with a pen one pixel wide on the\n"
        "  area's white ground and frame, on a view of the area's size: they scale without\n"
        "  loss. A figure whose lines would take more than %1 MB is refused, naming the\n"
        "  deepest Age of the same fields that fits.\n"
        "\n"
        "Progress:\n"
        "  When the standard error is a terminal, a long drawing shows there how much of its\n"
        "  recursion is done, unless the segments or the picture go to the same terminal.\n"
        "\n"
        "Exit status:\n"
        "  0 when everything asked for is written, 1 when a file or the standard output cannot\n"
        "  be written, 2 for a wrong, missing or out-of-range argument.\n")
                .arg(figures::VectorByteLimit / 1000000);
    return Help;
}

// Parse returns from many places, so its message goes through Escaped here, once for all of them;
// on success the message is empty.
TParsedArguments ParseRenderArguments(const QStringList& Arguments, const QList<QByteArray>& ImageFormats)
{
    TParsedArguments Result = Parse(Arguments, ImageFormats);
    Result.Error = Escaped(Result.Error);
    return Result;
}
