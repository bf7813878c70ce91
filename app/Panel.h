#pragma once

#include <QWidget>

// A panel with a raised one-pixel bevel and a button-face ground of its own, which stays
// when the window takes another colour.
class TPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
