#pragma once

// What is known to be black on a raster, shared by the walks that pass over what cannot
// change a pixel (not part of the core's interface). It learns from the raster's pixels as
// it is asked, in tiles of 8 x 8 pixels and blocks of 8 x 8 tiles with tables of their sums;
// every answer of "all black" is exact for the pixels asked about (a "no" may only cost time).
// It relies on the one promise a walk gives it: while it is in use no pixel turns from black
// to anything else, so a tile once seen all black stays so, and a tile that is not remembers
// one of its white pixels, which answers the next question about it at once while it stays
// white. Parts of a tile beyond the raster's edge do not count: nothing drawn there shows.

#include "figures/Raster.h"

#include <cstdint>
#include <vector>

namespace figures {

class TCoverage {
public:
    TCoverage(const std::uint32_t* Bits, std::int32_t Width, std::int32_t Height);

    // Keeps the table of TilesBlack() to columns Left..Right and rows Top..Bottom, the box that
    // holds every pixel the walk can light: its cost then goes with the figure's size, not the
    // raster's. A question about a box outside it is answered as all black (nothing there can
    // change), and one across its edge as about the part inside.
    void LimitTo(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom);

    // Whether all is black: then nothing drawn can change a pixel.
    bool Full() const { return FBlackTiles == FTiles.size(); }

    // Cuts the box of columns Left..Right and rows Top..Bottom to the raster; false when
    // nothing of it is left.
    bool CutToRaster(std::int64_t& Left, std::int64_t& Top, std::int64_t& Right, std::int64_t& Bottom) const
    {
        Left = std::max<std::int64_t>(Left, 0);
        Top = std::max<std::int64_t>(Top, 0);
        Right = std::min<std::int64_t>(Right, FWidth - 1);
        Bottom = std::min<std::int64_t>(Bottom, FHeight - 1);
        return Left <= Right && Top <= Bottom;
    }

    // Whether every tile that meets columns Left..Right and rows Top..Bottom (cut to the
    // raster) is known to be all black, as BlocksBlack below asks of blocks: a finer look for
    // boxes inside black patches narrower than blocks. The table of sums is made again once
    // tiles have turned black and enough questions have been asked since: one that lags only
    // knows of fewer black tiles.
    bool TilesBlack(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom);

    // Whether every block that meets columns Left..Right and rows Top..Bottom (cut to the
    // raster) is known to be all black, counted from a table of sums: a cheap first look,
    // whatever the size of the box. The table is made again once blocks have turned black and
    // enough questions have been asked since, as the table of TilesBlack().
    bool BlocksBlack(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom)
    {
        if (!CutToRaster(Left, Top, Right, Bottom))
            return true;
        if (FBlockSumsStale && ++FBlockQuestions >= FBlockQuestionsPerSums)
            MakeBlockSums();
        const auto BX0 = static_cast<std::size_t>(Left / BlockSize), BX1 = static_cast<std::size_t>(Right / BlockSize) + 1;
        const auto BY0 = static_cast<std::size_t>(Top / BlockSize), BY1 = static_cast<std::size_t>(Bottom / BlockSize) + 1;
        const std::size_t Stride = static_cast<std::size_t>(FBlockColumns) + 1;
        const std::int32_t BlackBlocks = FBlackSums[BY1 * Stride + BX1] - FBlackSums[BY0 * Stride + BX1] -
                                         FBlackSums[BY1 * Stride + BX0] + FBlackSums[BY0 * Stride + BX0];
        return BlackBlocks == static_cast<std::int32_t>((BX1 - BX0) * (BY1 - BY0));
    }

    // Whether every pixel of columns Left..Right and rows Top..Bottom (inside the raster) is
    // black, as far as it takes at most MaxTiles tiles to tell; false when it would take more.
    bool BoxBlack(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom, std::int32_t MaxTiles);

    // Whether every pixel of columns Left..Right and rows Top..Bottom (inside the raster, and
    // a few dozen pixels at most) is black, pixel by pixel: for boxes too small for tiles to
    // help.
    bool SmallBoxBlack(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) const
    {
        for (std::int32_t Y = Top; Y <= Bottom; ++Y) {
            const std::uint32_t* Row = FBits + static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth);
            for (std::int32_t X = Left; X <= Right; ++X)
                if (Row[X] != BlackPixel)
                    return false;
        }
        return true;
    }

    // Whether every pixel inside the raster that the line from (X1, Y1) to (X2, Y2) could light
    // is black: first asked of blocks of tiles, and only if that fails of single tiles.
    bool LineBlack(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);

    // Whether every pixel of the raster is black whose centre lies in the band, measured from
    // (X, Y), of points U0..U1 along the unit direction (UX, UY) and V0..V1 across it
    // (across meaning (-UY, UX)). Pixels are checked a row at a time against a bitmap of the
    // pixels not yet seen black; false (which only costs time) when the band has more than
    // MaxRows rows in the raster.
    bool BandBlack(std::int32_t X, std::int32_t Y, double UX, double UY, double U0, double U1, double V0, double V1,
                   std::int64_t MaxRows);

private:
    // Whether pixels First..Last of row Row are black; the row's bits forget each pixel seen black.
    bool RowBlack(std::int32_t Row, std::int32_t First, std::int32_t Last);

    // Whether the tiles of tile row Row that hold columns First..Last are all black.
    bool TileRowBlack(std::int32_t Row, std::int32_t First, std::int32_t Last);

    static constexpr std::int32_t TileSize = 8;
    // A table of sums is made again at most once in so many questions, and never more often
    // than the questions pay for: at most SumsCost cells of the table each. (Once in 256, making
    // the tile table again was 6% of the tree's instructions with RND 10 at Age 24, more than
    // the fresher table saved.)
    static constexpr std::int32_t TileQuestionsPerSums = 1024;
    static constexpr std::int32_t SumsCost = 32;
    static constexpr std::int32_t ThinBox = 4;
    static constexpr std::int32_t BlockTiles = 8;  // a block is BlockTiles x BlockTiles tiles
    static constexpr std::int32_t BlockSize = TileSize * BlockTiles;

    struct TTile {
        bool Black = false;
        std::uint8_t White = 0;  // the tile's pixel, row by row, that was last seen white
    };
    struct TBlock {
        bool Black = false;
        std::uint8_t White = 0;  // the block's tile, row by row, that was last seen not all black
    };

    bool TileBlack(std::int32_t TX, std::int32_t TY);

    bool Black(std::int32_t X, std::int32_t Y) const
    {
        return FBits[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(X)] ==
               BlackPixel;
    }

    // The first pixel of Start..End along row Line (or column Line, for Vertical) that is not
    // black, or End + 1.
    std::int32_t FirstWhite(bool Vertical, std::int32_t Line, std::int32_t Start, std::int32_t End);

    // A bit for each pixel of a row (or a column) not yet seen black; each line gets its bits
    // when first asked, so that they cost what the questions reach, not the raster's area.
    struct TUnseen {
        std::int32_t Length = 0;  // pixels a line
        std::vector<std::vector<std::uint64_t>> Lines;
        std::uint64_t* Of(std::int32_t Line);
    };

    bool BlockBlack(std::int32_t BX, std::int32_t BY);
    void MakeBlockSums();

    const std::uint32_t* FBits;
    std::int32_t FWidth, FHeight;
    std::int32_t FColumns, FRows;
    std::vector<TTile> FTiles;
    std::vector<std::int32_t> FTileSums;  // black tiles of the window above and left of each tile corner
    std::int64_t FWindowLeft, FWindowTop, FWindowRight, FWindowBottom;  // see LimitTo(), in pixels
    std::int32_t FWindowColumn = 0, FWindowRow = 0, FWindowColumns, FWindowRows;  // the same in tiles
    bool FTileSumsStale = true;
    std::int32_t FFirstStaleTileRow = 0;  // the first tile row with a tile turned black since the sums were made
    std::int32_t FTileQuestions = TileQuestionsPerSums, FTileQuestionsPerSums = TileQuestionsPerSums;
    std::size_t FBlackTiles = 0;
    std::int32_t FBlockColumns, FBlockRows;
    std::vector<TBlock> FBlocks;
    std::vector<std::int32_t> FBlackSums;  // black blocks above and left of each block corner
    bool FBlockSumsStale = false;
    std::int32_t FBlockQuestions = 0, FBlockQuestionsPerSums;
    std::vector<std::vector<std::int32_t>> FTileRowLinks;  // see TileRowBlack()
    std::int32_t FWitnessX = -1, FWitnessY = -1;
    TUnseen FRowsUnseen, FColumnsUnseen;
    std::int32_t FBandWitnessX = -1, FBandWitnessY = -1;
};

}  // namespace figures
