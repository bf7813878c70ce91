#pragma once

#include <QTabBar>

// The page control's tabs drawn as flat buttons: the current page's tab is pressed in, the
// others lie flat on the window's ground.
class TFlatTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit TFlatTabBar(QWidget* parent = nullptr);

    static constexpr int TabHeight = 20;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
};
