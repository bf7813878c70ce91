#pragma once

#include <QScrollArea>

// Holds a page's field panel. As designed the panel fills the column, 65 pixels wide and the
// page's full height, and nothing of this shows; on a page too short for the panel's fields (a
// small or strongly scaled screen) the panel keeps the height they need and the column scrolls,
// widened by its scroll bar so that no field's arrows hide under it. A field that Tab moves to
// is scrolled into view.
class TFieldScroll : public QScrollArea {
    Q_OBJECT

public:
    // Fields becomes the column's own; Width is the panel's designed width.
    TFieldScroll(QWidget* Fields, int Width, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    int FWidth;
};
