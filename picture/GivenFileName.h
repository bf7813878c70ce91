#pragma once

#include "figures/Raster.h"

#include <QByteArray>
#include <QString>

// SavePicture for a file name that Qt cannot spell: Qt names files in UTF-8, and a name that
// is not (any bytes but '/' and NUL make a name) would come out as another file. It is written
// as SavePicture writes a name Qt can spell: a device, or a link to one, in place; a symbolic
// link through to its target, the link kept; anything else replaced whole. The picture is
// written whole to a name Qt can spell in the target's folder, which is then renamed to the
// target, so the write is as whole as SavePicture's. Format is the image format to write.
// Returns an empty string on success, otherwise one line naming the file and the reason.
QString SavePictureAsGiven(const figures::TRasterCanvas& Raster, const QByteArray& FileName, const QByteArray& Format);
// The same for a picture encoded already, in Format (SVG and PDF among them).
QString SaveEncodedAsGiven(const QByteArray& Encoded, const QByteArray& FileName, const QByteArray& Format);
