#pragma once

#include "PictureFormats.h"

#include "figures/Tree.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What one figure-render call is asked to do.
struct TRenderJob {
    figures::TPage Page = figures::TPage::Sierpinski;  // the figure's page
    figures::TTreeFields Fields;  // the page's fields: Age for every figure, the others for the tree
    std::int32_t Press = 1;
    std::vector<std::int32_t> AgesBefore;  // trees pressed before, at other Ages
    std::int32_t Width = 642;
    std::int32_t Height = 480;
    QString Out;        // the picture's file, "-" for the standard output, empty for none
    QByteArray Format;  // the picture's image format, lower case, whenever there is a picture
    // Where Out was given: the argument (counted from the first after the program's name) and
    // the characters before it there, so that the name's own bytes can be taken from it.
    qsizetype OutArgument = -1;
    qsizetype OutOffset = 0;
    bool Segments = false;
    bool Help = false;
    bool Version = false;

    bool PictureToStandardOutput() const { return Out == QLatin1String("-"); }
};

// The arguments after the program's name parsed into a job, or the one line that says what is
// wrong with them, "--option: what is wrong" with the option as it was typed.
struct TParsedArguments {
    std::optional<TRenderJob> Job;
    QString Error;
};

// ImageFormats are the formats a picture can be written in, lower case, as the image writers
// name them (figure-render passes every one Qt has).
TParsedArguments ParseRenderArguments(const QStringList& Arguments,
                                      const QList<QByteArray>& ImageFormats = FormatList());
// The whole help, and its first lines, which say how the program is called.
QString RenderUsage();
QString RenderSynopsis();
// An argument as an error line quotes it: cut to a readable length, control characters spelled
// out so that the line stays one line.
QString QuotedArgument(const QString& Argument);

inline constexpr std::int32_t MaxSide = 16384;
inline constexpr std::int64_t MaxPixels = std::int64_t{1} << 26;
inline constexpr std::int32_t MaxPress = 1000;
