/*
 * Answers whether boxes, lines and bands of a raster are already all black, and remembers what
 * each look found so that later questions cost less. It rests on black pixels staying black: a
 * tile, block or pixel once found black is not read again, and a search resumes where the last one
 * met white. Pixels are gathered into tiles and tiles into blocks, with tables of sums over both
 * that may lag behind. So a true answer holds for good within the raster and the window of
 * LimitTo, while a false one may just mean that blackness was not shown cheaply enough.
 */
#include "figures/Coverage.h"

#include "figures/LineModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace figures {

// The tile and block counts round up, so partial ones at the right and bottom edges get entries
// too. Members are initialised in the order the class declares them, so the counts must be
// declared before the tables sized from them. FBlackSums has one row and column more than there
// are blocks, for the zeros that the sums start from.
TCoverage::TCoverage(const std::uint32_t* Bits, std::int32_t Width, std::int32_t Height)
    : FBits(Bits), FWidth(Width), FHeight(Height), FColumns((Width + TileSize - 1) / TileSize),
      FRows((Height + TileSize - 1) / TileSize),
      FTiles(static_cast<std::size_t>(FColumns) * static_cast<std::size_t>(FRows)),
      FWindowLeft(0), FWindowTop(0), FWindowRight(std::int64_t{Width} - 1), FWindowBottom(std::int64_t{Height} - 1),
      FWindowColumns(FColumns), FWindowRows(FRows),
      FBlockColumns((FColumns + BlockTiles - 1) / BlockTiles), FBlockRows((FRows + BlockTiles - 1) / BlockTiles),
      FBlocks(static_cast<std::size_t>(FBlockColumns) * static_cast<std::size_t>(FBlockRows)),
      FBlackSums(static_cast<std::size_t>(FBlockColumns + 1) * static_cast<std::size_t>(FBlockRows + 1)),
      FBlockQuestionsPerSums(std::max<std::int32_t>(1, FBlockColumns * FBlockRows / SumsCost))
{
    FTileQuestionsPerSums = std::max<std::int32_t>(TileQuestionsPerSums, FColumns * FRows / SumsCost);
    FTileQuestions = FTileQuestionsPerSums;  // the first question makes the table
    // One bit per pixel, kept twice: by row for level runs and by column for upright ones. Just
    // the outer lists are sized here; Of makes the bits of a line when it is first asked for.
    FRowsUnseen.Length = Width;
    FRowsUnseen.Lines.resize(static_cast<std::size_t>(Height));
    FColumnsUnseen.Length = Height;
    FColumnsUnseen.Lines.resize(static_cast<std::size_t>(Width));
}

// Sets the window, with inclusive bounds, that TilesBlack cuts its questions to. A window that
// misses the raster becomes 0 to -1, which has no columns or rows, so TilesBlack then answers true
// to everything.
void TCoverage::LimitTo(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom)
{
    if (!CutToRaster(Left, Top, Right, Bottom)) {
        Left = Top = 0;
        Right = Bottom = -1;
    }
    FWindowLeft = Left;
    FWindowTop = Top;
    FWindowRight = Right;
    FWindowBottom = Bottom;
    FWindowColumn = static_cast<std::int32_t>(Left / TileSize);
    FWindowRow = static_cast<std::int32_t>(Top / TileSize);
    FWindowColumns = Right < Left ? 0 : static_cast<std::int32_t>(Right / TileSize) - FWindowColumn + 1;
    FWindowRows = Bottom < Top ? 0 : static_cast<std::int32_t>(Bottom / TileSize) - FWindowRow + 1;
    // The table's stride and origin follow the window, so no old sum can be kept: stale row 0
    // forces a full remake, and the full question count makes the next question do it.
    FTileSumsStale = true;
    FFirstStaleTileRow = 0;
    FTileQuestionsPerSums = std::max<std::int32_t>(TileQuestionsPerSums, FWindowColumns * FWindowRows / SumsCost);
    FTileQuestions = FTileQuestionsPerSums;
}

// Compares the number of tiles known to be black with the number of tiles the box touches. It
// reads no pixels, so false may mean that a tile has not been looked at yet. What lies outside the
// window counts as black, and so does an empty box.
bool TCoverage::TilesBlack(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom)
{
    Left = std::max(Left, FWindowLeft);
    Top = std::max(Top, FWindowTop);
    Right = std::min(Right, FWindowRight);
    Bottom = std::min(Bottom, FWindowBottom);
    if (Left > Right || Top > Bottom)
        return true;
    const std::size_t Stride = static_cast<std::size_t>(FWindowColumns) + 1;
    // Remaking the sums is put off until enough questions have met them stale. Old sums do no harm
    // meanwhile: tiles only turn black, so the sums can count too few but not too many.
    if (FTileSumsStale && ++FTileQuestions >= FTileQuestionsPerSums) {
        FTileQuestions = 0;
        // The sums above the first tile row that has changed since are as they were.
        std::size_t From = 1;
        // With the window starting at tile row 2 and the first change in tile row 5, From is 4:
        // table rows 1 to 3 hold tile rows 2 to 4 and stay. A change at or above the window's
        // first row remakes everything, which also gives the table its size after LimitTo.
        if (FFirstStaleTileRow <= FWindowRow)
            FTileSums.assign(Stride * (static_cast<std::size_t>(FWindowRows) + 1), 0);
        else
            From = static_cast<std::size_t>(FFirstStaleTileRow - FWindowRow) + 1;
        FFirstStaleTileRow = std::numeric_limits<std::int32_t>::max();
        for (std::size_t Y = From; Y <= static_cast<std::size_t>(FWindowRows); ++Y) {
            std::int32_t Row = 0;
            const std::size_t TileRow = static_cast<std::size_t>(FWindowRow) + Y - 1;
            for (std::size_t X = 1; X < Stride; ++X) {
                Row += FTiles[TileRow * static_cast<std::size_t>(FColumns) + static_cast<std::size_t>(FWindowColumn) + X - 1]
                               .Black
                           ? 1
                           : 0;
                // Row is the count so far along this tile row, so adding the sum above gives the
                // count of the whole rectangle from the window's corner.
                FTileSums[Y * Stride + X] = FTileSums[(Y - 1) * Stride + X] + Row;
            }
        }
        FTileSumsStale = false;
    }
    // TX1 and TY1 are one past the last tile, as the table is shifted by one. Tiles 2 to 4 of a
    // single row give TX0 = 2 and TX1 = 5, so three black tiles are needed.
    const auto TX0 = static_cast<std::size_t>(Left / TileSize - FWindowColumn),
               TX1 = static_cast<std::size_t>(Right / TileSize - FWindowColumn) + 1;
    const auto TY0 = static_cast<std::size_t>(Top / TileSize - FWindowRow),
               TY1 = static_cast<std::size_t>(Bottom / TileSize - FWindowRow) + 1;
    const std::int32_t BlackTiles = FTileSums[TY1 * Stride + TX1] - FTileSums[TY0 * Stride + TX1] -
                                    FTileSums[TY1 * Stride + TX0] + FTileSums[TY0 * Stride + TX0];
    return BlackTiles == static_cast<std::int32_t>((TX1 - TX0) * (TY1 - TY0));
}

// The box must lie inside the raster, since nothing here cuts it. False can also mean that the box
// touches more than MaxTiles tiles and was not examined; thin boxes are exempt from that limit.
bool TCoverage::BoxBlack(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom, std::int32_t MaxTiles)
{
    if (Full())
        return true;
    // The white pixel that answered the last such question often answers this one.
    if (FWitnessX >= Left && FWitnessX <= Right && FWitnessY >= Top && FWitnessY <= Bottom &&
        !Black(FWitnessX, FWitnessY))
        return false;
    // A box a few pixels thin goes by its rows or columns, through their runs of black.
    if (Right - Left < ThinBox || Bottom - Top < ThinBox) {
        // The lines run along the longer side, so there are few of them and each makes good use of
        // the bits that FirstWhite tests a word at a time.
        const bool Vertical = Right - Left < Bottom - Top;
        for (std::int32_t Line = Vertical ? Left : Top; Line <= (Vertical ? Right : Bottom); ++Line) {
            const std::int32_t At = FirstWhite(Vertical, Line, Vertical ? Top : Left, Vertical ? Bottom : Right);
            if (At <= (Vertical ? Bottom : Right)) {
                FWitnessX = Vertical ? Line : At;
                FWitnessY = Vertical ? At : Line;
                return false;
            }
        }
        return true;
    }
    const std::int32_t TileLeft = Left / TileSize, TileRight = Right / TileSize;
    const std::int32_t TileTop = Top / TileSize, TileBottom = Bottom / TileSize;
    if ((TileRight - TileLeft + 1) * (TileBottom - TileTop + 1) > MaxTiles)
        return false;
    for (std::int32_t TY = TileTop; TY <= TileBottom; ++TY)
        for (std::int32_t TX = TileLeft; TX <= TileRight; ++TX) {
            if (TileBlack(TX, TY))
                continue;
            // A tile that is not all black may still be where the box only grazes it.
            const std::int32_t X0 = std::max(Left, TX * TileSize), X1 = std::min(Right, TX * TileSize + TileSize - 1);
            const std::int32_t Y0 = std::max(Top, TY * TileSize), Y1 = std::min(Bottom, TY * TileSize + TileSize - 1);
            // Where the box holds the whole tile, as far as the raster reaches, the white pixel
            // TileBlack met is in the box as well, so no second search is needed. Otherwise that
            // pixel may lie outside the box, and the shared part is read pixel by pixel.
            if (X0 == TX * TileSize && X1 == std::min(FWidth - 1, TX * TileSize + TileSize - 1) &&
                Y0 == TY * TileSize && Y1 == std::min(FHeight - 1, TY * TileSize + TileSize - 1))
                return false;
            for (std::int32_t Y = Y0; Y <= Y1; ++Y)
                for (std::int32_t X = X0; X <= X1; ++X)
                    if (!Black(X, Y)) {
                        FWitnessX = X;
                        FWitnessY = Y;
                        return false;
                    }
        }
    return true;
}

// Goes from the cheapest test to the dearest: sums over the bounding box, then the blocks along
// the line, then the tiles. For a slanted line false means that some tile on its way is not all
// black; the line's own pixels may still be.
bool TCoverage::LineBlack(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (Full())
        return true;
    // Most lines inside a black patch show it already by the blocks round their ends.
    if (BlocksBlack(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)) ||
        TilesBlack(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)))
        return true;
    const TSpan Span(X1, Y1, X2, Y2, FWidth, FHeight);
    if (Span.First > Span.Last)
        return true;  // nothing of it lies inside the raster, or it lights nothing
    if (Span.Line.DV == 0) {
        // A line along a row or a column: its pixels themselves, through the runs of black.
        if (Span.Line.LeftV < 0 || Span.Line.LeftV >= Span.VLimit)
            return true;
        // FirstWhite returns one past the end when it finds no white, hence the comparison with
        // Span.Last.
        return FirstWhite(Span.Steep, static_cast<std::int32_t>(Span.Line.LeftV), static_cast<std::int32_t>(Span.First),
                          static_cast<std::int32_t>(Span.Last)) > Span.Last;
    }
    // A stripe of blocks that are not all black is looked at again tile by tile.
    return Span.Covered(BlockSize, Span.First, Span.Last, [&](std::int64_t From, std::int64_t To, std::int64_t Low,
                                                              std::int64_t High) {
        // From / BlockSize serves as the block index for the whole stripe, so a stripe must not
        // cross a block boundary along the line. The first block that is not black hands the
        // entire stripe to the tile test, whose answer is final for it.
        for (std::int64_t Block = Low / BlockSize; Block <= High / BlockSize; ++Block)
            if (!(Span.Steep ? BlockBlack(static_cast<std::int32_t>(Block), static_cast<std::int32_t>(From / BlockSize))
                             : BlockBlack(static_cast<std::int32_t>(From / BlockSize), static_cast<std::int32_t>(Block))))
                return Span.Covered(TileSize, From, To, [&](std::int64_t F, std::int64_t, std::int64_t L, std::int64_t H) {
                    for (std::int64_t Tile = L / TileSize; Tile <= H / TileSize; ++Tile)
                        if (!(Span.Steep ? TileBlack(static_cast<std::int32_t>(Tile), static_cast<std::int32_t>(F / TileSize))
                                         : TileBlack(static_cast<std::int32_t>(F / TileSize), static_cast<std::int32_t>(Tile))))
                            return false;
                    return true;
                });
        return true;
    });
}

// The band is a turned rectangle round the pixel (X, Y): U runs along (UX, UY) and V across it,
// which takes (UX, UY) to be of unit length. The part outside the raster is ignored, so a band
// wholly outside is black. False is also the answer when more than MaxRows rows would have to be
// read.
bool TCoverage::BandBlack(std::int32_t X, std::int32_t Y, double UX, double UY, double U0, double U1, double V0, double V1,
               std::int64_t MaxRows)
{
    if (Full())
        return true;
    constexpr double Margin = 1e-4;
    // The white pixel that answered the last such question often answers this one.
    if (FBandWitnessX >= 0 && !Black(FBandWitnessX, FBandWitnessY)) {
        const double DX = FBandWitnessX - X, DY = FBandWitnessY - Y;
        const double U = DX * UX + DY * UY, V = DY * UX - DX * UY;
        if (U >= U0 && U <= U1 && V >= V0 && V <= V1)
            return false;
    }
    double Low = std::numeric_limits<double>::max(), High = -Low, Leftmost = Low, Rightmost = High;
    for (const double U : {U0, U1})
        for (const double V : {V0, V1}) {
            // The inverse of the turn used for the witness; the extremes of a rectangle are at its
            // corners, so four points give the bounds.
            const double DX = U * UX - V * UY, DY = U * UY + V * UX;
            Low = std::min(Low, DY);
            High = std::max(High, DY);
            Leftmost = std::min(Leftmost, DX);
            Rightmost = std::max(Rightmost, DX);
        }
    // The margin keeps a row that rounding would drop: a top edge worked out as 10.00005 still
    // starts at row 10, not 11.
    const std::int64_t FirstRow = std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(Y + Low - Margin)), 0);
    const std::int64_t LastRow =
        std::min<std::int64_t>(static_cast<std::int64_t>(std::floor(Y + High + Margin)), FHeight - 1);
    if (LastRow - FirstRow >= MaxRows)
        return false;
    // Along a row the band is cut by its two pairs of sides, each pair bounding the row's
    // columns between two lines in the row; a pair that nearly follows the rows is left to
    // the bounds of the corners (more pixels, never fewer). Doubles with a wide margin
    // suffice for pixels: the bounds only ever grow by it.
    constexpr double RowMargin = 1e-3;
    // A pair of sides that is skipped below keeps slope 0 and these huge limits, so it cuts
    // nothing off.
    double Slope[2] = {0, 0}, From[2] = {-1e300, -1e300}, To[2] = {1e300, 1e300};
    const double Across[2] = {UX, -UY}, Along[2] = {UY, UX}, Lo[2] = {U0, V0}, Hi[2] = {U1, V1};
    for (int I = 0; I < 2; ++I) {
        if (std::fabs(Across[I]) < 1e-3)
            continue;
        // Solves the side's equation for the column. With UX = 0.6, UY = 0.8 and U from 0 to 6, P
        // and Q are 0 and 10 and the slope is -4/3, so three rows below Y the band runs from X - 4
        // to X + 6. A negative divisor reverses the two limits, hence the swap.
        double P = Lo[I] / Across[I], Q = Hi[I] / Across[I];
        if (P > Q)
            std::swap(P, Q);
        Slope[I] = -Along[I] / Across[I];
        From[I] = X + P - RowMargin;
        To[I] = X + Q + RowMargin;
    }
    const double FirstColumn = std::max(X + Leftmost - RowMargin, 0.0);
    const double LastColumn = std::min(X + Rightmost + RowMargin, FWidth - 1.0);
    for (std::int64_t Row = FirstRow; Row <= LastRow;) {
        // A whole row of tiles that are all black is passed at once, over columns bounded
        // for all its rows: each pair of sides moves linearly along them.
        if (Row % TileSize == 0 && Row + TileSize - 1 <= LastRow) {
            // The least start and greatest end of a straight side fall on the first or last row of
            // the tiles, so these two rows bound the columns of all rows between. If the tiles are
            // not all black, the rows are still tried one by one, since the white may lie outside
            // the band.
            const double Top = static_cast<double>(Row - Y), Bottom = Top + (TileSize - 1);
            const double Start =
                std::max({FirstColumn, std::min(From[0] + Top * Slope[0], From[0] + Bottom * Slope[0]),
                          std::min(From[1] + Top * Slope[1], From[1] + Bottom * Slope[1])});
            const double End = std::min({LastColumn, std::max(To[0] + Top * Slope[0], To[0] + Bottom * Slope[0]),
                                         std::max(To[1] + Top * Slope[1], To[1] + Bottom * Slope[1])});
            if (Start > End ||
                TileRowBlack(static_cast<std::int32_t>(Row / TileSize), static_cast<std::int32_t>(Start),
                             static_cast<std::int32_t>(End))) {
                Row += TileSize;
                continue;
            }
        }
        const double DY = static_cast<double>(Row - Y);
        const double Start = std::max({FirstColumn, From[0] + DY * Slope[0], From[1] + DY * Slope[1]});
        const double End = std::min({LastColumn, To[0] + DY * Slope[0], To[1] + DY * Slope[1]});
        if (Start <= End) {
            // Start >= 0 here; End may be below 0 only if Start > End.
            auto First = static_cast<std::int32_t>(Start);
            // Rounds Start up to a whole column: 4.2 becomes 5, while 4.0 stays 4. End is rounded
            // down by the cast, so both ends lie within the limits.
            First += First < Start ? 1 : 0;
            const auto Last = static_cast<std::int32_t>(End);
            if (First <= Last && !RowBlack(static_cast<std::int32_t>(Row), First, Last))
                return false;
        }
        ++Row;
    }
    return true;
}

// First to Last must lie within the raster. A white pixel found here becomes the witness that
// BandBlack tries first next time.
bool TCoverage::RowBlack(std::int32_t Row, std::int32_t First, std::int32_t Last)
{
    const std::int32_t At = FirstWhite(false, Row, First, Last);
    if (At <= Last) {
        FBandWitnessX = At;
        FBandWitnessY = Row;
        return false;
    }
    return true;
}

bool TCoverage::TileRowBlack(std::int32_t Row, std::int32_t First, std::int32_t Last)
{
    // Links[I] points at or before the first tile from I on not yet known to be black, so a
    // band that runs over the same black tiles again and again passes them at once.
    if (FTileRowLinks.empty())
        FTileRowLinks.resize(static_cast<std::size_t>(FRows));
    std::vector<std::int32_t>& Links = FTileRowLinks[static_cast<std::size_t>(Row)];
    if (Links.empty()) {
        Links.resize(static_cast<std::size_t>(FColumns) + 1);
        // The extra entry at FColumns points to itself and is not changed, so following links
        // stops there at the latest.
        for (std::int32_t I = 0; I <= FColumns; ++I)
            Links[static_cast<std::size_t>(I)] = I;
    }
    const std::int32_t End = Last / TileSize;
    std::int32_t I = First / TileSize;
    while (I <= End) {
        while (Links[static_cast<std::size_t>(I)] != I) {
            // Each step also shortens the path. With tiles 3 to 5 black and linked 3 to 4 to 5 to
            // 6, a walk from 3 sets its link to 5, goes on to 5 and ends at 6, and the next walk
            // from 3 is shorter.
            Links[static_cast<std::size_t>(I)] = Links[static_cast<std::size_t>(Links[static_cast<std::size_t>(I)])];
            I = Links[static_cast<std::size_t>(I)];
        }
        if (I > End)
            break;
        if (!TileBlack(I, Row))
            return false;
        Links[static_cast<std::size_t>(I)] = I + 1;
    }
    return true;
}

// Reads the tile's pixels row by row from the last white one, so the pixels already passed are not
// read again however often the tile is asked about.
bool TCoverage::TileBlack(std::int32_t TX, std::int32_t TY)
{
    TTile& Tile = FTiles[static_cast<std::size_t>(TY) * static_cast<std::size_t>(FColumns) +
                         static_cast<std::size_t>(TX)];
    if (Tile.Black)
        return true;
    // The pixels before the one last seen white were black then, and still are.
    const std::int32_t Left = TX * TileSize, Top = TY * TileSize;
    const std::int32_t Width = std::min(TileSize, FWidth - Left), Height = std::min(TileSize, FHeight - Top);
    for (std::int32_t I = Tile.White; I < TileSize * TileSize; ++I) {
        const std::int32_t X = I % TileSize, Y = I / TileSize;
        // Positions are numbered as in a full tile even at the raster's edge; those beyond the
        // raster are passed over and so count as black.
        if (X >= Width || Y >= Height)
            continue;
        if (FBits[static_cast<std::size_t>(Top + Y) * static_cast<std::size_t>(FWidth) +
                  static_cast<std::size_t>(Left + X)] != BlackPixel) {
            Tile.White = static_cast<std::uint8_t>(I);
            return false;
        }
    }
    Tile.Black = true;
    ++FBlackTiles;
    // Tells TilesBlack that its sums lag, and from which tile row on they have to be remade.
    FTileSumsStale = true;
    FFirstStaleTileRow = std::min(FFirstStaleTileRow, TY);
    return true;
}

// The bits of a line, set where a pixel has not yet been seen black, made with all pixels unseen
// on first use. Bits past the end are cleared: a length of 100 takes two words, the second with 36
// bits set.
std::uint64_t* TCoverage::TUnseen::Of(std::int32_t Line)
{
    std::vector<std::uint64_t>& Bits = Lines[static_cast<std::size_t>(Line)];
    if (Bits.empty()) {
        Bits.assign(static_cast<std::size_t>(Length + 63) / 64, ~std::uint64_t{0});
        if (Length % 64 != 0)
            Bits.back() = ~std::uint64_t{0} >> (64 - Length % 64);
    }
    return Bits.data();
}

// Returns the first white position from Start to End, or End + 1 if there is none. Pixels found
// black lose their bit in both this and later searches; a white one keeps it, as it may turn black
// later.
std::int32_t TCoverage::FirstWhite(bool Vertical, std::int32_t Line, std::int32_t Start, std::int32_t End)
{
    std::uint64_t* Words = (Vertical ? FColumnsUnseen : FRowsUnseen).Of(Line);
    for (std::int32_t W = Start / 64; W <= End / 64; ++W) {
        // The masks trim the first and last words to the range. For 70 to 130, word 1 loses its
        // lowest 6 bits and word 2 keeps bits 0 to 2.
        std::uint64_t Mask = ~std::uint64_t{0};
        if (W == Start / 64)
            Mask &= ~std::uint64_t{0} << (Start % 64);
        if (W == End / 64)
            Mask &= ~std::uint64_t{0} >> (63 - End % 64);
        // Maybe is a copy, so clearing bits in Words does not disturb the walk; Maybe & (Maybe -
        // 1) drops the lowest set bit.
        for (std::uint64_t Maybe = Words[W] & Mask; Maybe != 0; Maybe &= Maybe - 1) {
            const int Bit = std::countr_zero(Maybe);
            const std::int32_t I = W * 64 + Bit;
            if (!(Vertical ? Black(Line, I) : Black(I, Line)))
                return I;
            Words[W] &= ~(std::uint64_t{1} << Bit);
        }
    }
    return End + 1;
}

// Works on tiles as TileBlack does on pixels, resuming at the tile that last failed. Tiles are
// numbered by the block's real width, which is smaller at the right edge, so each number below
// Count is a tile that exists.
bool TCoverage::BlockBlack(std::int32_t BX, std::int32_t BY)
{
    TBlock& Block = FBlocks[static_cast<std::size_t>(BY) * static_cast<std::size_t>(FBlockColumns) +
                            static_cast<std::size_t>(BX)];
    if (Block.Black)
        return true;
    const std::int32_t Columns = std::min(BlockTiles, FColumns - BX * BlockTiles);
    const std::int32_t Count = Columns * std::min(BlockTiles, FRows - BY * BlockTiles);
    for (std::int32_t I = Block.White; I < Count; ++I) {
        if (!TileBlack(BX * BlockTiles + I % Columns, BY * BlockTiles + I / Columns)) {
            Block.White = static_cast<std::uint8_t>(I);
            return false;
        }
    }
    Block.Black = true;
    FBlockSumsStale = true;
    return true;
}

// Unlike the tile sums, these are remade whole. Row 0 and column 0 must stay zero, as the first
// blocks add them as neighbours; the sum above and to the left is subtracted because both
// neighbours contain it.
void TCoverage::MakeBlockSums()
{
    const std::size_t Stride = static_cast<std::size_t>(FBlockColumns) + 1;
    for (std::size_t Y = 1; Y <= static_cast<std::size_t>(FBlockRows); ++Y)
        for (std::size_t X = 1; X < Stride; ++X)
            FBlackSums[Y * Stride + X] = FBlackSums[(Y - 1) * Stride + X] + FBlackSums[Y * Stride + X - 1] -
                                         FBlackSums[(Y - 1) * Stride + X - 1] +
                                         (FBlocks[(Y - 1) * (Stride - 1) + X - 1].Black ? 1 : 0);
    FBlockSumsStale = false;
    FBlockQuestions = 0;
}

}  // namespace figures
