/*
 * Fits a vector figure to the printer's page and paints it there. The result is empty on success,
 * otherwise a line from Failure, which names the output file when one is set and the printer when
 * not.
 */
#include "FigurePrint.h"

#include "Escaped.h"
#include "VectorFile.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

QString Failure(const QPrinter& Printer, const QString& Reason)
{
    const QString Where = Printer.outputFileName().isEmpty()
                              ? QStringLiteral("on \"%1\"").arg(Escaped(Printer.printerName()))
                              : QStringLiteral("to \"%1\"").arg(Escaped(Printer.outputFileName()));
    return QStringLiteral("cannot print %1: %2").arg(Where, Reason);
}

}  // namespace

QString PrintFigure(QPrinter& Printer, const figures::TVectorFigure& Figure)
{
    // This also keeps a zero out of the divisions below.
    if (Figure.Width <= 0 || Figure.Height <= 0)
        return Failure(Printer, QStringLiteral("the area is empty"));
    QPainter Painter;
    if (!Painter.begin(&Printer))
        return Failure(Printer, Printer.outputFileName().isEmpty() ? QStringLiteral("the printer does not answer")
                                                                   : QStringLiteral("the file cannot be written"));
    // The painter starts at the printable area's corner, in the printer's dots.
    const QRectF Page = Printer.pageLayout().paintRectPixels(Printer.resolution());
    // The smaller ratio lets both sides fit: a 400 x 200 figure on an 800 x 1000 page gets min(2,
    // 5) = 2, leaving 300 above and below.
    const double Scale = std::min(Page.width() / Figure.Width, Page.height() / Figure.Height);
    // Moved before scaling, so that the margins count in the printer's dots.
    Painter.translate((Page.width() - Figure.Width * Scale) / 2, (Page.height() - Figure.Height * Scale) / 2);
    Painter.scale(Scale, Scale);
    PaintVectorFigure(Painter, Figure);
    // Ended here rather than by the destructor, so that a failure to finish the page is still
    // reported.
    if (!Painter.end() || Printer.printerState() == QPrinter::Error)
        return Failure(Printer, QStringLiteral("the page was not taken"));
    return QString();
}
