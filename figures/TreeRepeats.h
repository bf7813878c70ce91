#pragma once

// Subtrees met before, for an RND of 0 or 1, where Random(RND) is always 0 and a subtree
// depends only on where it starts (not part of the core's interface): one drawn (or passed
// over) before has left its pixels black already. A slot keeps the last subtree that hashed
// to it; forgetting one only costs time.

#include <cstdint>
#include <vector>

namespace figures {

class TRepeats {
public:
    struct TKey {
        std::int32_t X, Y, Len, Level;
        std::uint64_t Angle;
        bool operator==(const TKey&) const = default;
    };

    // Whether Key was seen; notes it either way.
    bool Seen(const TKey& Key)
    {
        if (FSlots.empty())
            FSlots.resize(SlotCount);
        std::uint64_t Hash = Key.Angle * 0x9E3779B97F4A7C15ull;
        Hash ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Key.X)) << 32 |
                 static_cast<std::uint32_t>(Key.Y)) * 0xC2B2AE3D27D4EB4Full;
        Hash ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Key.Len)) << 32 |
                 static_cast<std::uint32_t>(Key.Level)) * 0x165667B19E3779F9ull;
        TSlot& Slot = FSlots[(Hash ^ (Hash >> 29)) & (SlotCount - 1)];
        if (Slot.Used && Slot.Key == Key)
            return true;
        Slot = {Key, true};
        return false;
    }

private:
    static constexpr std::size_t SlotCount = 1 << 16;
    struct TSlot {
        TKey Key{};
        bool Used = false;
    };
    std::vector<TSlot> FSlots;
};

}  // namespace figures
