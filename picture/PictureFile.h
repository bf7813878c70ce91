#pragma once

#include "figures/Raster.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes the area's raster as an image (PNG, BMP, PBM black and white, ...) to FileName,
// atomically through QSaveFile; a device (or a link to one) is written in place instead. The
// format is Format, or when that is empty the one the file name's suffix tells. Returns an
// empty string on success, otherwise one line naming the file and the system's reason.
QString SavePicture(const figures::TRasterCanvas& Raster, const QString& FileName, const QByteArray& Format = {});

// The bytes of the raster's image in Format, the same for the window and figure-render whatever
// screen either runs on; returns the reason when there is none to make, otherwise empty.
QString EncodePicture(const figures::TRasterCanvas& Raster, const QByteArray& Format, QByteArray& Encoded);

// A copy of the raster's pixels, independent of the raster from then on.
QImage PictureOf(const figures::TRasterCanvas& Raster);

// The image format SavePicture writes for FileName, or empty when no writer knows its suffix.
QByteArray PictureFormatOf(const QString& FileName);

// Whether Format is one an image writer knows (lower case: "png", "bmp", "pbm", ...).
bool IsPictureFormat(const QByteArray& Format);
