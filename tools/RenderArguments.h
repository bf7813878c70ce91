#pragma once

#include "figures/Tree.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What one figure-render call is asked to do.
struct TRenderJob {
    enum class TFigureKind { Sierpinski, Tree, Dragon };

    TFigureKind Figure = TFigureKind::Sierpinski;
    figures::TTreeFields Fields;  // the page's fields: Age for every figure, the others for the tree
    std::int32_t Press = 1;
    std::vector<std::int32_t> AgesBefore;  // trees pressed before, at other Ages
    std::int32_t Width = 642;
    std::int32_t Height = 480;
    QString Out;
    bool Segments = false;
    bool Help = false;
    bool Version = false;
};

// The arguments after the program's name parsed into a job, or the one line that says
// what is wrong with them.
struct TParsedArguments {
    std::optional<TRenderJob> Job;
    QString Error;
};

TParsedArguments ParseRenderArguments(const QStringList& Arguments);
QString RenderUsage();
// An argument as an error line quotes it: cut to a readable length, control characters spelled
// out so that the line stays one line.
QString QuotedArgument(const QString& Argument);

inline constexpr std::int32_t MaxSide = 16384;
inline constexpr std::int64_t MaxPixels = std::int64_t{1} << 26;
inline constexpr std::int32_t MaxPress = 1000;
