/*
 * Descends depth first through a subtree, working out each tip from its parent's and widening the
 * caller's box, and band if given, without lighting a pixel. All calls share one random sequence,
 * so the order of descent decides which length each branch gets.
 */
#include "figures/TreeLookAhead.h"

#include "figures/Numerics.h"
#include "figures/TreeBounds.h"
#include "figures/TreeTip.h"

namespace figures {

namespace {

struct TFollow {
    TAngles& Angles;
    std::uint32_t RND;
    const std::stop_token& Stop;
    TRandom& Random;
    TTreeBox& Box;
    TEndsBand* Band;

    void Add(std::int32_t X, std::int32_t Y)
    {
        Box.Add(X, Y);
        if (Band)
            Band->Add(X, Y);
    }

    bool Ends(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below)
    {
        if (Stop.stop_requested())
            return false;  // nothing passed over: the walk itself then stops
        // The twigs' sines and cosines are read only at Below == 0, so other nodes skip WithTwigs.
        const TAngles::TAngle& A = Below == 0 ? Angles.WithTwigs(Node) : Angles[Node];
        const std::pair<std::int32_t, std::int32_t> End = Tip(X, Y, NL, A.Cos, A.Sin);
        const std::int32_t X2 = End.first, Y2 = End.second;  // plain names: the lambda below takes them
        Add(X2, Y2);
        if (Below == 0) {
            // Twigs keep the branch's NL and draw no random number.
            const auto [LX, LY] = Tip(X2, Y2, NL, A.LeftCos, A.LeftSin);
            Add(LX, LY);
            const auto [RX, RY] = Tip(X2, Y2, NL, A.RightCos, A.RightSin);
            Add(RX, RY);
            return true;
        }
        const std::int32_t L = Angles.LeftChild(Node), R = Angles.RightChild(Node);
        if (L < 0 || R < 0)
            return false;
        // Draws just before descending: NL 10 plus a draw of 3 gives 13, which Shrink makes 10.
        const auto Child = [&](std::int32_t C) {
            const auto Len = NL + static_cast<std::int32_t>(Random.Next(RND));
            return Ends(X2, Y2, static_cast<std::int32_t>(Shrink(Len)), C, Below - 1);
        };
        // The left subtree takes all its numbers before the right's first; a failure there leaves
        // the right unvisited.
        return Child(L) && Child(R);
    }
};

}  // namespace

bool FollowAhead(TAngles& Angles, std::int32_t RND, const std::stop_token& Stop, std::int32_t X, std::int32_t Y,
                 std::int32_t NL, std::int32_t Node, std::int32_t Below, TRandom& Random, TTreeBox& Box,
                 TEndsBand* Band)
{
    return TFollow{Angles, static_cast<std::uint32_t>(RND), Stop, Random, Box, Band}.Ends(X, Y, NL, Node, Below);
}

}  // namespace figures
