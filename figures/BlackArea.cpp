#include "figures/BlackArea.h"

namespace figures {

bool TBlackArea::Past()
{
    for (; FY <= FBox.Bottom; ++FY, FX = FBox.Left) {
        if (FStop.stop_requested())
            return false;
        const std::uint32_t* Row = FBits + static_cast<std::size_t>(FY) * static_cast<std::size_t>(FWidth);
        // Eight pixels at a time past the black ones: one test for all of them.
        constexpr std::int64_t Run = 8;
        for (; FX + Run - 1 <= FBox.Right; FX += Run) {
            std::uint32_t Any = 0;
            for (std::int64_t K = 0; K < Run; ++K)
                Any |= Row[FX + K] ^ BlackPixel;
            if (Any != 0)
                break;
        }
        for (; FX <= FBox.Right; ++FX)
            if (Row[FX] != BlackPixel)
                return false;
    }
    return true;
}

}  // namespace figures
