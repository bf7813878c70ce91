#pragma once

// The paths of a figure as its PDF draws them, for the tests of the PDF file and of printing.

#include "figures/Vector.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cmath>
#include <vector>

// A figure's paths, each as its points.
using TPaths = std::vector<std::vector<figures::TVectorPoint>>;

inline TPaths PathsOf(const figures::TVectorFigure& Figure)
{
    TPaths Paths;
    std::size_t Start = 0;
    for (const std::size_t End : Figure.PathEnds) {
        Paths.emplace_back(Figure.Points.begin() + static_cast<std::ptrdiff_t>(Start),
                           Figure.Points.begin() + static_cast<std::ptrdiff_t>(End));
        Start = End;
    }
    return Paths;
}

// The figure's paths as the PDF's page draws them: its content stream inflated, and the points
// of every path stroked with round caps ("1 J"), which only the figure's lines have.
inline TPaths PdfPaths(const QByteArray& Pdf)
{
    const qsizetype Start = Pdf.indexOf("stream\n", Pdf.indexOf("/Length")) + 7;
    const qsizetype End = Pdf.indexOf("endstream", Start);
    // qUncompress wants the size first; it grows its buffer as it needs.
    QByteArray Deflated = QByteArray("\x00\x10\x00\x00", 4) + Pdf.mid(Start, End - Start);
    const QByteArray Content = qUncompress(Deflated);
    TPaths Paths, Pending;
    bool RoundCaps = false;
    std::vector<double> Operands;
    for (const QByteArray& Token : Content.simplified().split(' ')) {
        bool Number = false;
        const double Value = Token.toDouble(&Number);
        if (Number) {
            Operands.push_back(Value);
            continue;
        }
        if (Token == "J" && !Operands.empty())
            RoundCaps = Operands.back() == 1;
        else if (Token == "m" && Operands.size() >= 2)
            Pending.push_back({{Operands[Operands.size() - 2], Operands.back()}});
        else if (Token == "l" && Operands.size() >= 2 && !Pending.empty())
            Pending.back().push_back({Operands[Operands.size() - 2], Operands.back()});
        else if (Token == "S" && RoundCaps)
            Paths.insert(Paths.end(), Pending.begin(), Pending.end());
        if (Token == "S" || Token == "n" || Token == "f" || Token == "W*")
            Pending.clear();
        Operands.clear();
    }
    return Paths;
}

// Where Read and Expected differ by more than Qt's PDF writer's six decimals, or empty.
inline QString PathsApart(const TPaths& Read, const TPaths& Expected)
{
    if (Read.size() != Expected.size())
        return QStringLiteral("%1 paths, not %2").arg(Read.size()).arg(Expected.size());
    for (std::size_t I = 0; I < Read.size(); ++I) {
        if (Read[I].size() != Expected[I].size())
            return QStringLiteral("path %1 of %2 points, not %3").arg(I).arg(Read[I].size()).arg(Expected[I].size());
        for (std::size_t J = 0; J < Read[I].size(); ++J)
            if (std::abs(Read[I][J].X - Expected[I][J].X) > 1e-6 || std::abs(Read[I][J].Y - Expected[I][J].Y) > 1e-6)
                return QStringLiteral("path %1, point %2").arg(I).arg(J);
    }
    return QString();
}
