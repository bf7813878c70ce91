#pragma once

#include "figures/Vector.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QPoint;
class QPrinter;
class TBriefTip;
class TPaintBox;

namespace figures {
class TRasterCanvas;
}

// Keeps the figure of a drawing area: its context menu's "Copy Picture", "Save Picture As…"
// and "Print…", and their keys Ctrl+Shift+C, Ctrl+S and Ctrl+P while the area's page is shown,
// once its figure has been drawn; asked while the figure still grows, or while the area has
// none, a tip over the area says why nothing happens, for a moment. Copy and the raster formats
// take the pixels the area holds as they are; the vector formats and printing draw the figure
// shown as lines, from where its press started, so the page's random sequence stays where it
// is. The menu lists the area's actions: any the area had before these come first; its entries
// follow the drawing while it is open.
class TPictureActions : public QObject {
    Q_OBJECT

public:
    // Name spells the figure and its fields as they are now ("tree-age12-l25-r25-rnd10-h120");
    // Shown tells the figure the area shows, its fields as its command read them (the area's
    // size is the raster's); the actions belong to Box.
    TPictureActions(TPaintBox& Box, std::function<QString()> Name, std::function<figures::TVectorRequest()> Shown);

    // Takes the name of the figure about to be drawn, from the fields its command reads.
    void Remember();
    // The file name the save dialog proposes: the figure shown and its fields, as PNG; a
    // figure that a stop cut short says so ("tree-age24-l25-r25-rnd10-h120-stopped.png").
    QString ProposedName() const;

    // Puts the area's picture on the clipboard.
    void Copy();
    // Asks for a file and writes the area's picture to it.
    void Save();
    // Writes the area's picture to FileName, the format told by its extension. A failure is
    // shown in a message box naming the file and the reason, and nothing is left behind.
    bool SaveTo(const QString& FileName);
    // Asks for a printer and prints the figure on it.
    void Print();
    // Prints the figure on Printer, scaled to its page; a failure is shown in a message box.
    bool PrintOn(QPrinter& Printer);

private:
    void ShowMenu(const QPoint& Where);
    // Whether the area has a picture to keep; while it is drawing, or has none, a tip says why
    // not: Nothing is what it says of an area without a figure.
    bool CanKeep(const QString& Nothing);
    TBriefTip& Tip(TBriefTip*& Made, const QString& Name);
    bool Write(const figures::TRasterCanvas& Picture, const figures::TVectorRequest& Shown, const QString& FileName);
    // The request for the figure shown, at the raster's size.
    figures::TVectorRequest ShownFigure() const;
    bool PrintFigureOf(const figures::TVectorRequest& Shown, QPrinter& Printer);
    void Fail(const QString& Message);

    TPaintBox& FBox;
    std::function<QString()> FName;
    std::function<figures::TVectorRequest()> FShown;
    QString FDrawnName;
    QAction* FCopy;
    QAction* FSave;
    QAction* FPrint;
    TBriefTip* FStillDrawingTip = nullptr;
    TBriefTip* FNothingDrawnTip = nullptr;
};
