#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The picture formats offered by name: the save dialog's choices in this order (the first is
// the one it proposes), and the ones figure-render's help and messages name. Any other format
// that Qt writes is still taken by figure-render's --format and by a file's extension, as a
// raster.
struct TPictureFormat {
    const char* Name;   // as the image writers name it, and the file's extension
    const char* Title;  // what the save dialog calls it
    const char* Note;   // what sets it apart, or empty
    bool Vector;        // the figure's lines (VectorFile.h) rather than the area's pixels
};

inline constexpr TPictureFormat PictureFormats[] = {
    {"png", "PNG image", "", false},
    {"bmp", "BMP image", "", false},
    {"pbm", "PBM image", "black and white", false},
    {"svg", "SVG drawing", "lines at any size", true},
    {"pdf", "PDF document", "lines at any size", true},
};

// Which of them a list names.
enum class TFormatsNamed { All, Raster };

// The save dialog's filter for Format: "PBM image, black and white (*.pbm)".
QString FilterOf(const TPictureFormat& Format);

// The formats' names, Last ("and", "or") before the last: "png, bmp, pbm, svg and pdf".
QString FormatNames(const QString& Last, TFormatsNamed Which = TFormatsNamed::All);

// The formats' names with their notes: "png, bmp, pbm (black and white), svg (lines at any size), ...".
QString NotedFormats();

// The formats' names as the image writers take them.
QList<QByteArray> FormatList();

// Whether Format (lower case) is one of the vector formats.
bool IsVectorFormat(const QByteArray& Format);
