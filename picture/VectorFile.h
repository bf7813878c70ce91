#pragma once

#include "figures/Vector.h"

#include <QByteArray>
#include <QString>

#include <stop_token>

class QPainter;

// Pictures made of the figure's lines (figures/Vector.h) rather than the area's pixels: SVG
// and PDF. Both show the area's white ground and frames and the figure's paths with a pen one
// unit wide, on a view the area's size, a unit to the pixel: the SVG's unit is the pixel of a
// 96th of an inch, the PDF's the point of a 72nd.

// Paints the figure in the area's coordinates, a pixel's centre at its whole-number point
// plus a half, so that painted one unit to the pixel the pen covers the pixels the raster
// lights (and at most half a pixel around them); nothing outside the area is painted.
void PaintVectorFigure(QPainter& Painter, const figures::TVectorFigure& Figure);

// The figure's bytes as Format ("svg" or "pdf"); returns the reason there are none, or empty.
QString EncodeVectorFigure(const figures::TVectorFigure& Figure, const QByteArray& Format, QByteArray& Encoded);

// The request's figure encoded as Format; returns the reason there is none, or empty. A figure
// too large to write is refused with one line that names the deepest Age of the same fields
// that fits, and the raster formats, which hold any Age.
QString EncodeVectorPicture(const figures::TVectorRequest& Request, const QByteArray& Format, QByteArray& Encoded,
                            std::stop_token Stop = {});

// The reason a vector picture of the outcome cannot be made, or empty when it is Made.
QString VectorRefusal(const figures::TVectorOutcome& Outcome);

// Writes the request's figure as Format to FileName, as SavePicture writes a raster: whole in
// place of a file (a link written through), in place on a device. Returns an empty string on
// success, otherwise one line naming the file and the reason; nothing is written then, also
// when a stop request comes before the figure is made.
QString SaveVectorPicture(const figures::TVectorRequest& Request, const QString& FileName, const QByteArray& Format,
                          std::stop_token Stop = {});
