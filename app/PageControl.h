#pragma once

#include <QWidget>

class QStackedWidget;
class TFlatTabBar;

// Pages behind a row of flat tab buttons. The control and its pages have no colour of their
// own: they show the window's.
class TPageControl : public QWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget* parent = nullptr);

    // A new page, last in the row.
    QWidget* AddPage(const QString& Caption);

    int PageCount() const;
    QWidget* Page(int Index) const;
    QString Caption(int Index) const;

    QWidget* ActivePage() const;
    void SetActivePage(QWidget* Page);

    // The page By places on from the active one, wrapping around at either end.
    void TurnPage(int By);

    TFlatTabBar* TabBar() const { return FTabBar; }

    // The inset of the pages from the control's edges, below the tab row.
    static constexpr int Border = 4;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TFlatTabBar* FTabBar;
    QStackedWidget* FPages;
};
