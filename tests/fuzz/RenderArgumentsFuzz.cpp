// figure-render's argument parsing on any arguments: no crash, and either a job whose every
// number lies in its range or one line of error.

#include "RenderArguments.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    // Arguments are separated by zero bytes.
    QStringList Arguments;
    const char* Text = reinterpret_cast<const char*>(Data);
    std::size_t Start = 0;
    for (std::size_t I = 0; I <= Size; ++I)
        if (I == Size || Data[I] == 0) {
            Arguments << QString::fromUtf8(Text + Start, static_cast<qsizetype>(I - Start));
            Start = I + 1;
        }
    const TParsedArguments Parsed = ParseRenderArguments(Arguments);
    if (!Parsed.Job) {
        if (Parsed.Error.isEmpty() || Parsed.Error.contains('\n'))
            std::abort();
        return 0;
    }
    const TRenderJob& Job = *Parsed.Job;
    if (Job.Help || Job.Version)
        return 0;
    const bool SizeOk = Job.Width >= 1 && Job.Height >= 1 && Job.Width <= MaxSide && Job.Height <= MaxSide &&
                        std::int64_t{Job.Width} * Job.Height <= MaxPixels;
    const bool TreeOk = Job.Fields.RND <= figures::TreeRndMax &&
                        Job.Fields.Height >= figures::TreeHeightMin && Job.Fields.Height <= figures::TreeHeightMax &&
                        Job.Press >= 1 && Job.Press <= MaxPress;
    const bool SomethingToWrite = !Job.Out.isEmpty() || Job.Segments;
    if (!SizeOk || !TreeOk || !SomethingToWrite)
        std::abort();
    return 0;
}
