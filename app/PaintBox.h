#pragma once

#include "figures/Raster.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

// The drawing area of a figure page. A command draws into its raster; the area shows the
// raster from then on until it is next hidden or resized, when the figure is gone and the
// panel's ground shows through again, as it does at start.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);
    ~TPaintBox() override;

    // One command's drawing: the surface has the area's current size and holds what the area
    // shows. While it lasts, a drawing that takes longer than a frame shows as it grows and
    // the busy cursor is up; when it ends the whole figure is shown.
    class TFigure {
    public:
        explicit TFigure(TPaintBox& Box);
        ~TFigure();
        TFigure(const TFigure&) = delete;
        TFigure& operator=(const TFigure&) = delete;

        figures::TRasterCanvas& Canvas();
        std::int32_t Width() const;
        std::int32_t Height() const;

    private:
        TPaintBox& FBox;
    };

    bool HasFigure() const { return FHasFigure; }
    const figures::TRasterCanvas& Surface() const;
    // Forgets the figure; the panel's ground shows through again.
    void Erase();

    // How long a drawing runs before it is shown in between; tests make it 0.
    static void SetFrameInterval(int Milliseconds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class TSurface;

    std::unique_ptr<TSurface> FSurface;
    bool FHasFigure = false;
};
