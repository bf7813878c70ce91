// figure-render's argument parsing on any arguments: no crash, and either one line of error or
// a job in which every number lies in the range the help gives for it (Age per figure, and each
// Age of --before, from the fields table; the tree's other fields, the press, the area's size),
// the tree's own options left at their initial values for the other figures, a picture format
// and the argument it came from whenever there is a picture, and something to write that
// nothing else writes to the same place.

#include "RenderArguments.h"

#include "figures/Fields.h"

#include <cstdint>
#include <cstdlib>

namespace {

using figures::TPage;

bool Within(std::int64_t Value, const figures::TField& Field)
{
    return Value >= Field.Min && Value <= Field.Max;
}

}  // namespace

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
        if (Parsed.Error.isEmpty() || Parsed.Error.contains('\n') || Parsed.Error.contains('\r'))
            std::abort();
        return 0;
    }
    const TRenderJob& Job = *Parsed.Job;
    if (Job.Help || Job.Version)
        return 0;
    const TPage Page = Job.Page;
    const figures::TField& Age = figures::FieldOf(Page, "age");
    bool AgesOk = Within(Job.Fields.Age, Age) && Job.AgesBefore.size() <= MaxPress;
    for (const std::int32_t Before : Job.AgesBefore)
        AgesOk = AgesOk && Within(Before, Age);
    const figures::TTreeFields Initial;
    const bool TreeOk =
        Page == TPage::Tree
            ? Within(Job.Fields.LeftAngle, figures::FieldOf(Page, "left")) && Within(Job.Fields.RightAngle, figures::FieldOf(Page, "right")) &&
                  Within(Job.Fields.RND, figures::FieldOf(Page, "rnd")) && Within(Job.Fields.Height, figures::FieldOf(Page, "height")) &&
                  Job.Press >= 1 && Job.Press <= MaxPress
            : Job.Fields.LeftAngle == Initial.LeftAngle && Job.Fields.RightAngle == Initial.RightAngle &&
                  Job.Fields.RND == Initial.RND && Job.Fields.Height == Initial.Height && Job.Press == 1 &&
                  Job.AgesBefore.empty();
    const bool SizeOk = Job.Width >= 1 && Job.Height >= 1 && Job.Width <= MaxSide && Job.Height <= MaxSide &&
                        std::int64_t{Job.Width} * Job.Height <= MaxPixels;
    const bool PictureOk = Job.Out.isEmpty() ? Job.Format.isEmpty() && Job.OutArgument < 0
                                             : !Job.Format.isEmpty() && Job.OutArgument >= 0 &&
                                                   Job.OutArgument < Arguments.size() &&
                                                   Arguments[Job.OutArgument].mid(Job.OutOffset) == Job.Out;
    const bool WritesOk = (!Job.Out.isEmpty() || Job.Segments) && !(Job.PictureToStandardOutput() && Job.Segments);
    if (!AgesOk || !TreeOk || !SizeOk || !PictureOk || !WritesOk)
        std::abort();
    return 0;
}
