// The integer field's reading of any text: a whole 32-bit value or 0, never a crash, and the
// text the field writes back for that value reads as the same value.

#include "SpinEdit.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QString Text = QString::fromUtf8(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    const std::int32_t Value = TSpinEdit::ValueOf(Text);
    if (TSpinEdit::ValueOf(QString::number(Value)) != Value)
        std::abort();
    // A text that spells a 32-bit number as the field itself writes it reads as that number.
    bool Ok = false;
    const std::int32_t Parsed = Text.toInt(&Ok);
    if (Ok && QString::number(Parsed) == Text && Parsed != Value)
        std::abort();
    return 0;
}
