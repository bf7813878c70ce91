#pragma once

#include <QLabel>
#include <QTimer>

#include <chrono>

// A tip that says something for a moment beside a control, in the colours of the toolkit's
// tooltips and its owner's font: a window of its own that takes no input, so that whatever it covers still answers
// the pointer, gone after a while or as soon as its owner is hidden.
class TBriefTip : public QLabel {
    Q_OBJECT

public:
    // Name is the object name, by which the tests find the tip among the owner's children.
    TBriefTip(QWidget& Owner, const QString& Name);

    // Takes Text and the size it needs, wrapped at word breaks to no more than Width when one
    // line would be wider; ShowAt then puts it up.
    void SetMessage(const QString& Text, int Width);
    // Shows the tip with its top-left corner at Where on the screen, for a moment.
    void ShowAt(const QPoint& Where);

    // How long every tip shown from now on stays up: 2.5 s, long enough to read a line and
    // short enough not to stand in the way. Tests shorten it, so as not to wait it out.
    static void SetDuration(std::chrono::milliseconds Duration);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer FTimer;
};
