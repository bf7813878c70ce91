/*
 * Qt fills the ground from the panel's palette, so painting adds only the bevel.
 */
#include "Panel.h"

#include "Colors.h"

#include <QPainter>
#include <qdrawutil.h>

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, ButtonFace());
    setPalette(Palette);
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    // False means raised, not sunken; with no brush given, the interior stays unpainted.
    qDrawShadePanel(&Painter, rect(), palette(), false, 1);
}
