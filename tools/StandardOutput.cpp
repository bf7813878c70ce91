/*
 * Gathers bytes in one fixed block and passes them to the system in order, when the block runs out
 * of room or on a flush; those from its start to FEnd are still waiting.
 */
#include "StandardOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// Large enough that writing costs little next to formatting, small enough to stay in the cache.
constexpr std::size_t BufferSize = std::size_t{1} << 20;

}  // namespace

TStandardOutput::TStandardOutput()
    : FBuffer(std::make_unique<char[]>(BufferSize)), FEnd(FBuffer.get()), FLimit(FBuffer.get() + BufferSize)
{
}

TStandardOutput::~TStandardOutput() = default;

void TStandardOutput::Append(std::string_view Text)
{
    while (!Text.empty()) {
        // Making room first keeps Part above zero: from an empty buffer, 2.5 MiB drains twice and
        // leaves 0.5 MiB waiting.
        if (FEnd == FLimit)
            Drain();
        const std::size_t Part = std::min(Text.size(), static_cast<std::size_t>(FLimit - FEnd));
        FEnd = std::copy_n(Text.data(), Part, FEnd);
        Text.remove_prefix(Part);
    }
}

void TStandardOutput::Flush()
{
    Drain();
}

void TStandardOutput::Drain()
{
    const char* Next = FBuffer.get();
    while (Next < FEnd) {
        const ssize_t Written = ::write(STDOUT_FILENO, Next, static_cast<std::size_t>(FEnd - Next));
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0) {
            // A write that returns 0 sets no errno, so a reason is supplied.
            const int Error = Written < 0 ? errno : ENOSPC;
            // Dropped before the throw, or a later Drain would resend bytes already written.
            FEnd = FBuffer.get();
            throw std::runtime_error(std::string("cannot write the standard output: ") + std::strerror(Error));
        }
        Next += Written;
    }
    FEnd = FBuffer.get();
}
