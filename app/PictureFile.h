#pragma once

#include "figures/Raster.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes the area's raster as an image, the format from the file name's suffix (PNG, BMP, PBM
// black and white, ...), atomically through QSaveFile; returns an empty string on success,
// otherwise one line naming the file and the system's reason.
QString SavePicture(const figures::TRasterCanvas& Raster, const QString& FileName);

// A copy of the raster's pixels, independent of the raster from then on.
QImage PictureOf(const figures::TRasterCanvas& Raster);

// The image format SavePicture writes for FileName, or empty when no writer knows its suffix.
QByteArray PictureFormatOf(const QString& FileName);
