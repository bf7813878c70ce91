#include "FigurePages.h"


TSierpinskiPage::TSierpinskiPage(TPaintBox& Area) : QObject(&Area), FArea(Area) {}

void TSierpinskiPage::Draw(std::int32_t Age)
{
    FArea.StartDrawing([this, Age](figures::TRasterCanvas& Canvas, std::stop_token Stop) {
        figures::RunSierpinski(Canvas, Canvas.Width(), Canvas.Height(), Age, FState, std::move(Stop));
    });
}

TTreePage::TTreePage(TPaintBox& Area) : QObject(&Area), FArea(Area) {}

void TTreePage::Draw(const figures::TTreeFields& Fields)
{
    FArea.StartDrawing([Fields, State = FState](figures::TRasterCanvas& Canvas, std::stop_token Stop) mutable {
        figures::RunTree(Canvas, Canvas.Width(), Canvas.Height(), Fields, State, std::move(Stop));
    });
    // Only once the drawing is on its way: a command that fails before it moves nothing on.
    FState.Random.Skip(figures::NumbersOfTree(Fields));
}
