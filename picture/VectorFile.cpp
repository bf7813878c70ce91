#include "VectorFile.h"

#include "FileWrites.h"
#include "PictureFormats.h"

#include <QBuffer>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygonF>

// The SVG is written here, a few lines around the paths, so that every coordinate is the
// shortest decimal that reads back as the figure's own double (the dragon's corners as the
// recursion computes them) and the file's size is known before it is written. The PDF is Qt's
// own writer (QPdfWriter) painting the same figure, which takes care of the format's objects,
// offsets and compression.

namespace {

using figures::TVectorFigure;

// The PDF's page is the area with a point to the pixel: a page's size is a whole number of
// points, which a pixel of a 96th of an inch would not always give.
constexpr int PdfDotsPerInch = 72;

// A path element takes at most this many points, so that no reader meets an attribute of
// megabytes; a longer path goes on in the next element from its last point.
constexpr std::size_t PointsPerElement = 4096;

void AppendNumber(QByteArray& Out, double X)
{
    char Text[figures::VectorNumberRoom];
    Out.append(Text, static_cast<qsizetype>(figures::WriteCoordinate(X, Text)));
}

void AppendPoint(QByteArray& Out, char Command, const figures::TVectorPoint& P)
{
    Out.append(Command);
    AppendNumber(Out, P.X);
    Out.append(' ');
    AppendNumber(Out, P.Y);
}

QByteArray Svg(const TVectorFigure& Figure)
{
    QByteArray Out;
    Out.reserve(static_cast<qsizetype>(Figure.Bytes + Figure.Bytes / 64 + 1024));
    const QByteArray W = QByteArray::number(Figure.Width), H = QByteArray::number(Figure.Height);
    Out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + W + "\" height=\"" + H +
           "\" viewBox=\"-0.5 -0.5 " + W + " " + H + "\">\n";
    // Each rectangle as the command draws it: filled white over its pixels, framed on its edge
    // pixels' centres.
    for (const figures::TVectorRectangle& R : Figure.Rectangles) {
        const QByteArray X1 = QByteArray::number(R.X1), Y1 = QByteArray::number(R.Y1);
        const QByteArray X2 = QByteArray::number(R.X2 - 1), Y2 = QByteArray::number(R.Y2 - 1);
        Out += "<rect x=\"" + QByteArray::number(R.X1 - 0.5) + "\" y=\"" + QByteArray::number(R.Y1 - 0.5) +
               "\" width=\"" + QByteArray::number(R.X2 - R.X1) + "\" height=\"" + QByteArray::number(R.Y2 - R.Y1) +
               "\" fill=\"#ffffff\"/>\n";
        Out += "<path d=\"M" + X1 + " " + Y1 + "H" + X2 + "V" + Y2 + "H" + X1 +
               "Z\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" stroke-linecap=\"square\"/>\n";
    }
    Out += "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" stroke-linecap=\"round\" "
           "stroke-linejoin=\"round\">\n";
    // Paths after one another in an element, "M" starting each; a path that reaches past the
    // element's end goes on in the next one from the point it got to.
    std::size_t Start = 0, InElement = 0;
    for (const std::size_t End : Figure.PathEnds) {
        for (std::size_t I = Start; I < End; ++I) {
            const bool Full = InElement >= PointsPerElement;
            if (InElement == 0 || Full) {
                if (Full)
                    Out += "\"/>\n";
                Out += "<path d=\"";
                InElement = 0;
                if (I > Start) {
                    AppendPoint(Out, 'M', Figure.Points[I - 1]);
                    ++InElement;
                }
            }
            AppendPoint(Out, I == Start ? 'M' : 'L', Figure.Points[I]);
            ++InElement;
        }
        Start = End;
    }
    if (InElement > 0)
        Out += "\"/>\n";
    Out += "</g>\n</svg>\n";
    return Out;
}

QString Pdf(const TVectorFigure& Figure, QByteArray& Encoded)
{
    QBuffer Buffer(&Encoded);
    Buffer.open(QIODevice::WriteOnly);
    QPdfWriter Writer(&Buffer);
    Writer.setCreator(QStringLiteral("Recursive Figures"));
    Writer.setResolution(PdfDotsPerInch);
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!Writer.setPageSize(QPageSize(QSizeF(Figure.Width, Figure.Height),
                                      QPageSize::Point, QString(), QPageSize::ExactMatch)))
        return QStringLiteral("PDF takes no page of %1 x %2 pixels").arg(Figure.Width).arg(Figure.Height);
    QPainter Painter;
    if (!Painter.begin(&Writer))
        return QStringLiteral("the PDF writer did not start");
    PaintVectorFigure(Painter, Figure);
    if (!Painter.end())
        return QStringLiteral("the PDF writer did not finish");
    return QString();
}

QString MegabytesOf(std::uint64_t Bytes)
{
    return QLocale::c().toString(static_cast<double>(Bytes) / 1e6, 'f', 0);
}

}  // namespace

void PaintVectorFigure(QPainter& Painter, const TVectorFigure& Figure)
{
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.translate(0.5, 0.5);
    Painter.setClipRect(QRectF(-0.5, -0.5, Figure.Width, Figure.Height), Qt::IntersectClip);
    QPen Frame(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    for (const figures::TVectorRectangle& R : Figure.Rectangles) {
        Painter.fillRect(QRectF(R.X1 - 0.5, R.Y1 - 0.5, R.X2 - R.X1, R.Y2 - R.Y1), Qt::white);
        QPainterPath Edge;
        Edge.moveTo(R.X1, R.Y1);
        Edge.lineTo(R.X2 - 1, R.Y1);
        Edge.lineTo(R.X2 - 1, R.Y2 - 1);
        Edge.lineTo(R.X1, R.Y2 - 1);
        Edge.closeSubpath();
        Painter.strokePath(Edge, Frame);
    }
    Painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    Painter.setBrush(Qt::NoBrush);
    QPolygonF Line;
    std::size_t Start = 0;
    for (const std::size_t End : Figure.PathEnds) {
        Line.resize(static_cast<qsizetype>(End - Start));
        for (std::size_t I = Start; I < End; ++I)
            Line[static_cast<qsizetype>(I - Start)] = QPointF(Figure.Points[I].X, Figure.Points[I].Y);
        Painter.drawPolyline(Line);
        Start = End;
    }
    Painter.restore();
}

QString EncodeVectorFigure(const TVectorFigure& Figure, const QByteArray& Format, QByteArray& Encoded)
{
    Encoded.clear();
    if (Figure.Width <= 0 || Figure.Height <= 0)
        return QStringLiteral("the area is empty");
    if (Format == "svg") {
        Encoded = Svg(Figure);
        return QString();
    }
    if (Format == "pdf") {
        const QString Reason = Pdf(Figure, Encoded);
        if (!Reason.isEmpty())
            Encoded.clear();
        return Reason;
    }
    return QStringLiteral("no vector format %1").arg(QString::fromLatin1(Format));
}

QString VectorRefusal(const figures::TVectorOutcome& Outcome)
{
    using TKind = figures::TVectorOutcome::TKind;
    switch (Outcome.Kind) {
    case TKind::Made:
        return QString();
    case TKind::Stopped:
        return QStringLiteral("stopped before the figure was made");
    case TKind::TooLarge:
        break;
    }
    const QString Fits = Outcome.DeepestAge > 0
                             ? QStringLiteral("Age %1 is the deepest of these fields that fits").arg(Outcome.DeepestAge)
                             : QStringLiteral("no Age of these fields fits");
    return QStringLiteral("its lines would take more than %1 MB, the most an SVG or PDF file is given; %2, "
                          "and a %3 picture holds any Age")
        .arg(MegabytesOf(figures::VectorByteLimit), Fits, FormatNames(QStringLiteral("or"), TFormatsNamed::Raster));
}

QString EncodeVectorPicture(const figures::TVectorRequest& Request, const QByteArray& Format, QByteArray& Encoded,
                            std::stop_token Stop)
{
    Encoded.clear();
    if (!IsVectorFormat(Format))
        return QStringLiteral("no vector format %1").arg(QString::fromLatin1(Format));
    const figures::TVectorOutcome Outcome = figures::MakeVectorFigure(Request, figures::VectorByteLimit, std::move(Stop));
    if (const QString Refusal = VectorRefusal(Outcome); !Refusal.isEmpty())
        return Refusal;
    return EncodeVectorFigure(Outcome.Figure, Format, Encoded);
}

QString SaveVectorPicture(const figures::TVectorRequest& Request, const QString& FileName, const QByteArray& Format,
                          std::stop_token Stop)
{
    QByteArray Encoded;
    if (const QString Reason = EncodeVectorPicture(Request, Format, Encoded, std::move(Stop)); !Reason.isEmpty())
        return CannotWrite(FileName, Reason);
    return SaveEncoded(FileName, Encoded);
}
