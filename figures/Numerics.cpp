/*
 * Puts the calling thread's arithmetic into round-to-nearest and, on x86, the x87 unit into
 * extended precision; coordinates beyond 32 bits are reported by throwing.
 */
#include "figures/Numerics.h"

#include <cfenv>
#include <stdexcept>

namespace figures {

void SetArithmeticMode()
{
    std::fesetround(FE_TONEAREST);
#if defined(__i386__) || defined(__x86_64__)
    constexpr unsigned short ExtendedPrecision = 0x0300;  // precision control, bits 8 and 9
    unsigned short ControlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(ControlWord));
    // The control word is reloaded only when either precision bit is clear.
    if ((ControlWord & ExtendedPrecision) != ExtendedPrecision) {
        ControlWord |= ExtendedPrecision;
        __asm__ volatile("fldcw %0" : : "m"(ControlWord));
    }
#endif
}

void ThrowCoordinateOutOfRange()
{
    throw std::range_error("Coordinate out of the 32-bit range");
}

}  // namespace figures
