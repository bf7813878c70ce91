#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// Standard output through one large buffer, every write of it checked: a write that fails
// throws std::runtime_error with the system's reason, so nothing is reported as written that
// was not. What is still buffered is written by Flush, never by the destructor.
class TStandardOutput {
public:
    TStandardOutput();
    ~TStandardOutput();
    TStandardOutput(const TStandardOutput&) = delete;
    TStandardOutput& operator=(const TStandardOutput&) = delete;

    // Room for at least Size more bytes (Size at most a few hundred); Commit takes what was
    // put there, up to End.
    char* Room(std::size_t Size)
    {
        if (static_cast<std::size_t>(FLimit - FEnd) < Size)
            Drain();
        return FEnd;
    }
    void Commit(char* End) { FEnd = End; }

    void Append(std::string_view Text);
    void Flush();

private:
    void Drain();

    std::unique_ptr<char[]> FBuffer;
    char* FEnd;
    char* FLimit;
};
