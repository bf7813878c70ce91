#pragma once

#include "figures/Vector.h"

#include <QString>

class QPrinter;

// Prints the figure on Printer's page, as large as the page's printable area takes it with its
// shape kept, centred there: the same lines as an SVG or PDF file, scaled. Returns empty when
// the printer took the page, otherwise one line naming the printer (or its file) and why not.
QString PrintFigure(QPrinter& Printer, const figures::TVectorFigure& Figure);
