#include "Application.h"
#include "Unit1.h"

#include <cfenv>

namespace {

// The figures' formulas are evaluated in x87 extended precision with ties to even.
void SetArithmeticMode()
{
    std::fesetround(FE_TONEAREST);
#if defined(__i386__) || defined(__x86_64__)
    constexpr unsigned short ExtendedPrecision = 0x0300;  // precision control, bits 8 and 9
    unsigned short ControlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(ControlWord));
    if ((ControlWord & ExtendedPrecision) != ExtendedPrecision) {
        ControlWord |= ExtendedPrecision;
        __asm__ volatile("fldcw %0" : : "m"(ControlWord));
    }
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    SetArithmeticMode();
    TApplication Application(argc, argv);
    TForm1 Form1;
    Form1.show();
    return Application.exec();
}
