#pragma once

#include <QAbstractButton>

// The page's draw button: a plain 65 x 22 face without caption or picture that is clicked
// with the mouse and never takes the keyboard focus, so the field keeps it.
class TSpeedButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TSpeedButton(const QString& Action, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
