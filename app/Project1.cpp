#include "Application.h"
#include "PlatformStart.h"
#include "Unit1.h"
#include "Version.h"

#include "figures/Numerics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr char Help[] =
    "Usage: recursive-figures [Qt options]\n"
    "Draws three recursive line figures, each on its own page of one window: a Sierpinski\n"
    "triangle, a random binary tree and a dragon polyline. Set Age and the other fields on\n"
    "the left of a page and press the page's button (or F5), or just change Age.\n"
    "\n"
    "Options:\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Qt's own options go to Qt, such as -platform NAME or -style NAME; any other argument\n"
    "ends the program with status 2.\n";

// The window reads nothing from its command line; asked for its help or its version, it
// answers and ends instead of opening, with status 1 when the answer cannot be written. Any
// argument that is neither these nor one of Qt's ends it with status 2.
std::optional<int> Answer(int argc, char** argv)
{
    if (argc != 2)
        return std::nullopt;
    const char* Text = std::strcmp(argv[1], "--help") == 0      ? Help
                       : std::strcmp(argv[1], "--version") == 0 ? "recursive-figures " RF_VERSION "\n"
                                                                : nullptr;
    if (!Text)
        return std::nullopt;
    if (std::fputs(Text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "recursive-figures: cannot write the standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> Status = Answer(argc, argv))
        return *Status;
    figures::SetArithmeticMode();
    TPlatformStart Start(argc, argv);
    TApplication Application(argc, argv);
    Start.Started();
    // Qt has taken its own options out of the arguments: whatever is left means nothing here.
    if (argc > 1) {
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0)
            std::fprintf(stderr, "recursive-figures: %s goes alone, without other arguments\n", argv[1]);
        else
            std::fprintf(stderr, "recursive-figures: unknown argument \"%s\" (the program takes --help, --version and "
                                 "Qt's options such as -platform NAME; see --help)\n", argv[1]);
        return 2;
    }
    TForm1 Form1;
    Form1.show();
    return Application.exec();
}
