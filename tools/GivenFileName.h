#pragma once

#include "figures/Raster.h"

#include <QByteArray>
#include <QString>

// SavePicture for a file name that Qt cannot spell: Qt names files in UTF-8, and a name that
// is not (any bytes but '/' and NUL make a name) would come out as another file. The picture
// goes through SavePicture to a name Qt can spell in the same folder, which is then renamed to
// FileName, so the name written is the name given and the write is as whole as SavePicture's.
// Returns an empty string on success, otherwise one line naming the file and the reason.
QString SavePictureAsGiven(const figures::TRasterCanvas& Raster, const QByteArray& FileName);
