#pragma once

// A slow, brute-force statement of the cosmetic-line convention, as an oracle for the raster:
// on every step of the major axis the lit pixel is the one whose minor coordinate lies nearest
// to the ideal line, an exact half going to the smaller coordinate; the last end is left out.

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace reference {

// Pixels of the line (X0, Y0)-(X1, Y1) inside a Width x Height buffer, as a mask.
inline std::vector<bool> LinePixels(std::int64_t Width, std::int64_t Height, std::int64_t X0, std::int64_t Y0,
                                    std::int64_t X1, std::int64_t Y1)
{
    std::vector<bool> Lit(static_cast<std::size_t>(Width * Height), false);
    const bool Steep = std::llabs(Y1 - Y0) > std::llabs(X1 - X0);
    const std::int64_t U0 = Steep ? Y0 : X0, V0 = Steep ? X0 : Y0;
    const std::int64_t U1 = Steep ? Y1 : X1, V1 = Steep ? X1 : Y1;
    if (U0 == U1)
        return Lit;
    const std::int64_t ULimit = Steep ? Height : Width, VLimit = Steep ? Width : Height;
    const __int128 DU = U1 - U0, DV = V1 - V0;
    for (std::int64_t U = 0; U < ULimit; ++U) {
        const bool OnLine = U0 < U1 ? (U >= U0 && U < U1) : (U <= U0 && U > U1);
        if (!OnLine)
            continue;
        // The ideal minor coordinate is V0 + (U - U0) DV / DU; compare distances scaled by |DU|.
        const __int128 Ideal = __int128{V0} * DU + (U - U0) * DV;
        auto Distance = [&](std::int64_t V) {
            __int128 D = __int128{V} * DU - Ideal;
            return D < 0 ? -D : D;
        };
        std::int64_t Best = -1;
        for (std::int64_t V = 0; V <= VLimit; ++V)
            if (Distance(V) < Distance(Best))
                Best = V;
        // The nearest candidate lies just outside the buffer when the true one is further out.
        if (Best >= 0 && Best < VLimit) {
            const std::int64_t X = Steep ? Best : U, Y = Steep ? U : Best;
            Lit[static_cast<std::size_t>(Y * Width + X)] = true;
        }
    }
    return Lit;
}

}  // namespace reference
