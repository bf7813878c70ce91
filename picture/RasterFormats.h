#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The picture formats offered by name: the save dialog's choices in this order (the first is
// the one it proposes), and the ones figure-render's help and messages name. Any other format
// that Qt writes is still taken by figure-render's --format and by a file's extension.
struct TRasterFormat {
    const char* Name;   // as the image writers name it, and the file's extension
    const char* Title;  // what the save dialog calls it
    const char* Note;   // what sets it apart, or empty
};

inline constexpr TRasterFormat RasterFormats[] = {
    {"png", "PNG image", ""},
    {"bmp", "BMP image", ""},
    {"pbm", "PBM image", "black and white"},
};

// The save dialog's filter for Format: "PBM image, black and white (*.pbm)".
QString FilterOf(const TRasterFormat& Format);

// The formats' names, Last ("and", "or") before the last: "png, bmp and pbm".
QString RasterFormatNames(const QString& Last);

// The formats' names with their notes: "png, bmp, pbm (black and white)".
QString NotedRasterFormats();

// The formats' names as the image writers take them.
QList<QByteArray> RasterFormatList();
