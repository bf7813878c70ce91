#pragma once

#include <QAbstractSpinBox>

#include <cstdint>
#include <functional>
#include <optional>

// The integer field: a one-line text with up and down arrows. The text is whatever the user
// typed or pasted; the value is read from it when asked, and a text that is not a whole
// 32-bit number reads 0.
class TBriefTip;

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    std::int32_t Value() const;
    // What a field with Text reads: the whole 32-bit number it spells, or 0.
    static std::int32_t ValueOf(const QString& Text);
    void SetValue(std::int32_t Value);

    QString Text() const;
    void SetText(const QString& Text);

    // No bound unless one is set. A text beyond a bound is replaced by the bound at once, and
    // a tip below the field, within the field's own panel, says so for a moment; the field's
    // tooltip names its range.
    std::optional<std::int32_t> MinValue() const { return FMinValue; }
    std::optional<std::int32_t> MaxValue() const { return FMaxValue; }
    void SetMinValue(std::int32_t Value);
    void SetMaxValue(std::int32_t Value);

    // What the field means, with its unit: the first line of its tooltip, above the range.
    void SetMeaning(const QString& Meaning);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

    // The sound of a refused key; tests put a counter here. Empty: the desktop's beep.
    void SetBeep(std::function<void()> Beep);

signals:
    // Raised once for every change of the text, however it was made.
    void Changed();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void TextChanged(const QString& Text);
    bool IsAccepted(const QKeyEvent& Event) const;
    void Refuse(QKeyEvent& Event);
    void ShowToolTip();
    void ShowHeld(std::int64_t Bound);

    std::optional<std::int32_t> FMinValue;
    std::optional<std::int32_t> FMaxValue;
    QString FLastText;
    std::function<void()> FBeep;
    QString FMeaning;
    TBriefTip* FHeldTip = nullptr;
};
