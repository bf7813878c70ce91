#include "SpinEdit.h"

#include "BriefTip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStringList>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Holding an arrow steps again after 400 ms and then every 100 ms, whatever the desktop's
// style would choose.
class TRepeatStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_SpinBox_ClickAutoRepeatThreshold)
            return 400;
        if (hint == SH_SpinBox_ClickAutoRepeatRate)
            return 100;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One style for every field; it follows the application's style and goes with the application.
QStyle* RepeatStyle()
{
    static QPointer<TRepeatStyle> Style;
    if (!Style) {
        Style = new TRepeatStyle;
        Style->setParent(qApp);
    }
    return Style;
}

// A text that is a whole number: an optional sign and at least one digit, nothing else.
// Numbers far beyond 32 bits are held at a value just past the 32-bit range, which is all
// the field needs to know about them.
std::optional<std::int64_t> WholeNumber(const QString& Text)
{
    qsizetype I = 0;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == u'+' || Text[I] == u'-')) {
        Negative = Text[I] == u'-';
        ++I;
    }
    if (I == Text.size())
        return std::nullopt;
    constexpr std::int64_t Beyond = Int32Max + 2;
    std::int64_t Magnitude = 0;
    for (; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (C < u'0' || C > u'9')
            return std::nullopt;
        Magnitude = std::min(Magnitude * 10 + (C.unicode() - u'0'), Beyond);
    }
    return Negative ? -Magnitude : Magnitude;
}

// Bounds are large round numbers: grouped, they read at a glance.
QString Grouped(std::int64_t Number)
{
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(Number));
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setStyle(RepeatStyle());
    // The field keeps its own colours whatever the window's colour becomes.
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, Palette.color(QPalette::Window));
    Palette.setColor(QPalette::Base, Palette.color(QPalette::Base));
    setPalette(Palette);
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::TextChanged);
}

std::int32_t TSpinEdit::Value() const
{
    return ValueOf(Text());
}

std::int32_t TSpinEdit::ValueOf(const QString& Text)
{
    const std::optional<std::int64_t> Number = WholeNumber(Text);
    if (!Number || *Number < Int32Min || *Number > Int32Max)
        return 0;
    return static_cast<std::int32_t>(*Number);
}

void TSpinEdit::SetValue(std::int32_t Value)
{
    SetText(QString::number(Value));
}

QString TSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString& Text)
{
    lineEdit()->setText(Text);
}

void TSpinEdit::SetMinValue(std::int32_t Value)
{
    FMinValue = Value;
    ShowToolTip();
    TextChanged(Text());
}

void TSpinEdit::SetMaxValue(std::int32_t Value)
{
    FMaxValue = Value;
    ShowToolTip();
    TextChanged(Text());
}

void TSpinEdit::SetMeaning(const QString& Meaning)
{
    FMeaning = Meaning;
    ShowToolTip();
}

void TSpinEdit::ShowToolTip()
{
    QString Range;
    if (FMinValue && FMaxValue)
        Range = QStringLiteral("Accepts %1 to %2").arg(Grouped(*FMinValue), Grouped(*FMaxValue));
    else if (FMaxValue)
        Range = QStringLiteral("Accepts numbers up to %1").arg(Grouped(*FMaxValue));
    else if (FMinValue)
        Range = QStringLiteral("Accepts numbers from %1").arg(Grouped(*FMinValue));
    QStringList Lines;
    for (const QString& Line : {FMeaning, Range})
        if (!Line.isEmpty())
            Lines << Line;
    setToolTip(Lines.join(u'\n'));
}

// Not QToolTip: the toolkit's tip goes at the next mouse release, which is the end of the
// very click on an arrow that was held at the bound.
void TSpinEdit::ShowHeld(std::int64_t Bound)
{
    if (!isVisible())
        return;
    if (!FHeldTip)
        FHeldTip = new TBriefTip(*this, QStringLiteral("HeldTip"));
    const bool Largest = FMaxValue && Bound == *FMaxValue;
    // The tip keeps to the field's panel, wrapped to its width, so that it covers nothing
    // beside the panel (on a figure page, the figure); below the field, or above it where the
    // panel has no room left below.
    const QWidget* Panel = parentWidget() ? parentWidget() : this;
    const QRect Room(Panel->mapToGlobal(QPoint(0, 0)), Panel->size());
    const QRect Field(mapToGlobal(QPoint(0, 0)), size());
    FHeldTip->SetMessage(QStringLiteral("Held at %1, the %2 this field accepts")
                             .arg(Grouped(Bound), Largest ? QStringLiteral("largest") : QStringLiteral("smallest")),
                         Room.width());
    const QSize Tip = FHeldTip->size();
    const int X = std::max(Room.left(), std::min(Field.left(), Room.left() + Room.width() - Tip.width()));
    int Y = Field.bottom() + 1 + 2;
    if (Y + Tip.height() > Room.top() + Room.height() && Field.top() - 2 - Tip.height() >= Room.top())
        Y = Field.top() - 2 - Tip.height();
    FHeldTip->ShowAt(QPoint(X, Y));
}

void TSpinEdit::stepBy(int steps)
{
    if (steps == 0)
        return;
    // One step is one, also where the toolkit would multiply it for a held modifier.
    const std::int64_t Low = FMinValue.value_or(Int32Min);
    const std::int64_t High = FMaxValue.value_or(Int32Max);
    const std::int64_t Wanted = std::int64_t{Value()} + (steps > 0 ? 1 : -1);
    const std::int64_t Next = std::clamp<std::int64_t>(Wanted, Low, High);
    if (Next != Wanted && (steps > 0 ? FMaxValue : FMinValue))
        ShowHeld(Next);
    SetValue(static_cast<std::int32_t>(Next));
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // The arrows always work; at a limit a step leaves the value where it is.
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString&, int&) const
{
    // Any text may stand in the field (pasted text is not filtered); it reads 0 when it is
    // not a number.
    return QValidator::Acceptable;
}

void TSpinEdit::SetBeep(std::function<void()> Beep)
{
    FBeep = std::move(Beep);
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        QAbstractSpinBox::keyPressEvent(event);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Only the arrows step; the toolkit would step by ten here.
        event->ignore();
        return;
    default:
        break;
    }
    if (IsAccepted(*event))
        QAbstractSpinBox::keyPressEvent(event);
    else
        Refuse(*event);
}

void TSpinEdit::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls past the field instead of stepping it: a step redraws the figure, and
    // a deep one takes a while.
    event->ignore();
}

bool TSpinEdit::IsAccepted(const QKeyEvent& Event) const
{
    if (Event.key() == Qt::Key_Return || Event.key() == Qt::Key_Enter)
        return false;
    const QString Typed = Event.text();
    // Keys that type nothing (cursor keys, Delete) and control characters (Backspace,
    // Escape, the editing shortcuts) do their usual work.
    if (Typed.isEmpty() || Event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier))
        return true;
    if (Typed.size() == 1 && (Typed[0] < u' ' || Typed[0] == u'\x7f'))
        return true;
    if (Typed == locale().decimalPoint())
        return true;
    for (const QChar C : Typed)
        if (!((C >= u'0' && C <= u'9') || C == u'+' || C == u'-'))
            return false;
    return true;
}

void TSpinEdit::Refuse(QKeyEvent& Event)
{
    Event.accept();
    if (FBeep)
        FBeep();
    else
        QApplication::beep();
}

void TSpinEdit::TextChanged(const QString& Text)
{
    QString Shown = Text;
    std::optional<std::int64_t> Held;
    if (const std::optional<std::int64_t> Number = WholeNumber(Text)) {
        if (FMaxValue && *Number > *FMaxValue)
            Held = *FMaxValue;
        else if (FMinValue && *Number < *FMinValue)
            Held = *FMinValue;
    }
    if (Held) {
        Shown = QString::number(*Held);
        const QSignalBlocker Blocker(lineEdit());
        lineEdit()->setText(Shown);
        ShowHeld(*Held);
    }
    if (Shown == FLastText)
        return;
    FLastText = Shown;
    emit Changed();
}
