// screen-probe: reads pixels off the X screen for the window tests and the screenshot script.
//
//   screen-probe grab X Y W H OUT              saves the rectangle as an image
//   screen-probe pixel X Y                     prints the pixel's colour as RRGGBB
//   screen-probe expect X Y W H REF [options]  waits until the rectangle shows REF exactly
//   screen-probe expect-fill X Y W H RRGGBB [options]
//                                              waits until every pixel of it is that colour
//   screen-probe expect-change X Y W H [options]
//                                              waits until it differs from what it showed
//                                              before the --run command
//   screen-probe settle X Y W H MS --run COMMAND [--within MS]
//                                              watches the rectangle for MS milliseconds from
//                                              the command's start and prints when it last
//                                              changed (0: never); with --within that must be
//                                              no later than the given time. The times count
//                                              from the command's first line of output where
//                                              it writes one (the input that counts comes
//                                              after it), and the changes before are counted
//   screen-probe colours X Y W H               prints how many colours the rectangle shows
//   screen-probe count X Y W H RRGGBB          prints how many of its pixels are that colour
//   screen-probe close WINDOW                  asks the window to close, as a window manager's
//                                              close button does (WM_DELETE_WINDOW)
//   screen-probe clipboard OUT                 saves the image on the X clipboard
//   screen-probe compare IMAGE IMAGE           whether two image files hold the same pixels
//
//   options: --timeout SECONDS (default 30), --save FILE (the last grab, kept when it fails),
//            --run COMMAND (a shell command run first; the wait is timed from its start, or
//            from its first line of output where it writes one, so that a command can lead
//            up to the input that counts; the time until the match is printed), --within
//            MILLISECONDS (with --run: the
//            match must come within this time, or the probe fails; it still waits to report
//            when the match came); expect also takes --scale N: each pixel of REF stands
//            for an N x N block of the screen
//
// The waits look again and again until the screen matches or the time is up: the program
// draws after the X events that ask for it have been handled, and nothing tells an outside
// process when that is. Exit status 0 on a match, 1 when the screen never matched (with where
// it differs on stderr), 2 on a bad call.

#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

namespace {

int Usage(const char* Why)
{
    std::fprintf(stderr, "screen-probe: %s\n", Why);
    std::fputs("usage: screen-probe grab X Y W H OUT | pixel X Y | close WINDOW\n"
               "       | expect X Y W H REF [options] | expect-fill X Y W H RRGGBB [options]\n"
               "       | expect-change X Y W H [options] | colours X Y W H | count X Y W H RRGGBB\n"
               "       | settle X Y W H MS --run COMMAND [--within MS]\n"
               "       | clipboard OUT | compare IMAGE IMAGE\n"
               "options: --timeout S, --save FILE, --run COMMAND, --within MS\n",
               stderr);
    return 2;
}

std::optional<int> Whole(const QString& Text)
{
    bool Ok = false;
    const int Value = Text.toInt(&Ok);
    return Ok ? std::optional<int>(Value) : std::nullopt;
}

QImage Grab(const QRect& Area)
{
    QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen->grabWindow(0, Area.x(), Area.y(), Area.width(), Area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QString Hex(QRgb Color)
{
    return QString::asprintf("%06X", Color & 0xFFFFFFu);
}

// Empty when Actual passes; otherwise how it differs: the number of wrong pixels, the box
// around them and the first few.
using TCheck = std::function<QString(const QImage& Actual)>;

QString Against(const QImage& Actual, const std::function<QRgb(int X, int Y)>& Wanted)
{
    int Count = 0;
    QRect Box;
    QStringList First;
    for (int Y = 0; Y < Actual.height(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Actual.constScanLine(Y));
        for (int X = 0; X < Actual.width(); ++X) {
            const QRgb Want = Wanted(X, Y) & 0xFFFFFFu;
            const QRgb Have = Line[X] & 0xFFFFFFu;
            if (Have == Want)
                continue;
            ++Count;
            Box |= QRect(X, Y, 1, 1);
            if (First.size() < 8)
                First << QStringLiteral("(%1,%2) is %3, wanted %4").arg(X).arg(Y).arg(Hex(Have), Hex(Want));
        }
    }
    if (Count == 0)
        return {};
    return QStringLiteral("%1 pixels differ, within x %2..%3, y %4..%5; first: %6")
        .arg(Count)
        .arg(Box.left())
        .arg(Box.right())
        .arg(Box.top())
        .arg(Box.bottom())
        .arg(First.join(QStringLiteral("; ")));
}

// The options of a timed command, "--run COMMAND" and "--within MILLISECONDS", at Options[I]:
// true when one is read (I then at its value), false when Options[I] is neither; a wrong
// --within is told in Error.
bool ReadRunOption(const QStringList& Options, int& I, QString& Run, std::optional<int>& Within, const char*& Error)
{
    if (I + 1 >= Options.size())
        return false;
    if (Options[I] == QLatin1String("--run")) {
        Run = Options[++I];
        return true;
    }
    if (Options[I] == QLatin1String("--within")) {
        Within = Whole(Options[++I]);
        if (!Within || *Within < 0)
            Error = "--within takes whole milliseconds";
        return true;
    }
    return false;
}

// MakeCheck is called once the options are read and before the --run command, so that a
// check can hold what the screen showed before it.
int Wait(const QRect& Area, const std::function<TCheck()>& MakeCheck, const QStringList& Options)
{
    int Timeout = 30;
    QString Save;
    QString Run;
    std::optional<int> Within;
    for (int I = 0; I < Options.size(); ++I) {
        if (Options[I] == QLatin1String("--scale") && I + 1 < Options.size()) {
            ++I;  // read by the caller
        } else if (Options[I] == QLatin1String("--timeout") && I + 1 < Options.size()) {
            const std::optional<int> Seconds = Whole(Options[++I]);
            if (!Seconds || *Seconds < 0)
                return Usage("--timeout takes whole seconds");
            Timeout = *Seconds;
        } else if (Options[I] == QLatin1String("--save") && I + 1 < Options.size()) {
            Save = Options[++I];
        } else if (const char* Error = nullptr; ReadRunOption(Options, I, Run, Within, Error)) {
            if (Error)
                return Usage(Error);
        } else {
            return Usage("unknown option");
        }
    }
    if (Within && Run.isEmpty())
        return Usage("--within needs --run");
    const TCheck Check = MakeCheck();
    // The command runs beside the waiting: xdotool may take its time to end after the input
    // that counts has gone out.
    QProcess Command;
    QElapsedTimer Clock;
    Clock.start();
    if (!Run.isEmpty()) {
        Command.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), Run});
        if (!Command.waitForStarted()) {
            std::fprintf(stderr, "screen-probe: cannot run %s\n", qPrintable(Run));
            return 2;
        }
    }
    auto CommandDone = [&] {
        if (Run.isEmpty())
            return true;
        Command.waitForFinished(-1);
        if (Command.exitStatus() == QProcess::NormalExit && Command.exitCode() == 0)
            return true;
        std::fprintf(stderr, "screen-probe: the command failed: %s\n", qPrintable(Run));
        return false;
    };
    const QDeadlineTimer Deadline(std::chrono::seconds{Timeout});
    std::optional<qint64> Mark;
    for (;;) {
        if (!Run.isEmpty() && !Mark) {
            if (Command.state() == QProcess::Running)
                Command.waitForReadyRead(0);
            if (Command.canReadLine())
                Mark = Clock.elapsed();
        }
        const QImage Actual = Grab(Area);
        const QString Problem = Check(Actual);
        if (Problem.isEmpty()) {
            const qint64 Took = Clock.elapsed() - Mark.value_or(0);
            if (!CommandDone())
                return 2;
            if (Run.isEmpty())
                return 0;
            std::printf("matched %lld ms after the command %s\n", static_cast<long long>(Took),
                        Mark ? "wrote its line" : "started");
            if (Within && Took > *Within) {
                std::fprintf(stderr, "screen-probe: the match took %lld ms, more than %d ms\n",
                             static_cast<long long>(Took), *Within);
                return 1;
            }
            return 0;
        }
        if (Deadline.hasExpired()) {
            CommandDone();
            std::fprintf(stderr, "screen-probe: the screen at %dx%d+%d+%d never matched: %s\n", Area.width(),
                         Area.height(), Area.x(), Area.y(), qPrintable(Problem));
            if (!Save.isEmpty() && Actual.save(Save))
                std::fprintf(stderr, "screen-probe: what it showed last is in %s\n", qPrintable(Save));
            return 1;
        }
        // Timed waits look often, so that the time printed is the screen's and not the probe's.
        QThread::msleep(Run.isEmpty() ? 50 : 2);
    }
}

// How soon after a command the rectangle stops changing: it is grabbed as often as the server
// allows for the whole watch, and the last grab that differs from the one before it is the
// last change.
int Settle(const QRect& Area, const QString& Watch, const QStringList& Options)
{
    const std::optional<int> WatchMs = Whole(Watch);
    if (!WatchMs || *WatchMs <= 0)
        return Usage("settle watches for a positive number of milliseconds");
    QString Run;
    std::optional<int> Within;
    for (int I = 0; I < Options.size(); ++I) {
        const char* Error = nullptr;
        if (!ReadRunOption(Options, I, Run, Within, Error))
            return Usage("unknown option");
        if (Error)
            return Usage(Error);
    }
    if (Run.isEmpty())
        return Usage("settle needs --run");
    QImage Last = Grab(Area);
    QProcess Command;
    QElapsedTimer Clock;
    Clock.start();
    Command.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), Run});
    if (!Command.waitForStarted()) {
        std::fprintf(stderr, "screen-probe: cannot run %s\n", qPrintable(Run));
        return 2;
    }
    // From the command's start, or from its first line of output.
    std::optional<qint64> Mark;
    std::optional<qint64> LastChange;  // since the start
    int Grabs = 0;
    int ChangesBefore = 0;
    while (Clock.elapsed() < *WatchMs + Mark.value_or(0)) {
        if (!Mark) {
            if (Command.state() == QProcess::Running)
                Command.waitForReadyRead(0);
            if (Command.canReadLine())
                Mark = Clock.elapsed();
        }
        QImage Now = Grab(Area);
        ++Grabs;
        if (Now != Last) {
            // The screen changed since the grab before: the end of this one is the latest it
            // can have changed, which errs on the late side.
            LastChange = Clock.elapsed();
            Last = std::move(Now);
            if (!Mark)
                ++ChangesBefore;
        }
    }
    const qint64 From = Mark.value_or(0);
    const qint64 Changed = LastChange && *LastChange > From ? *LastChange - From : 0;
    Command.waitForFinished(-1);
    if (Command.exitStatus() != QProcess::NormalExit || Command.exitCode() != 0) {
        std::fprintf(stderr, "screen-probe: the command failed: %s\n", qPrintable(Run));
        return 2;
    }
    std::printf("last changed %lld ms after the command %s (%d grabs in %d ms; %d changes before)\n",
                static_cast<long long>(Changed), Mark ? "wrote its line" : "started", Grabs, *WatchMs,
                ChangesBefore);
    if (Within && Changed > *Within) {
        std::fprintf(stderr, "screen-probe: it changed until %lld ms, later than %d ms\n",
                     static_cast<long long>(Changed), *Within);
        return 1;
    }
    return 0;
}

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name)
{
    const xcb_intern_atom_cookie_t Cookie =
        xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name);
    xcb_intern_atom_reply_t* Reply = xcb_intern_atom_reply(Connection, Cookie, nullptr);
    const xcb_atom_t Result = Reply ? Reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(Reply);
    return Result;
}

// The message a window manager sends when the user closes a window from its frame.
int Close(const QString& Window)
{
    bool Ok = false;
    const xcb_window_t Id = Window.toUInt(&Ok, 0);
    if (!Ok)
        return Usage("the window is an X window id");
    auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* Connection = X11 ? X11->connection() : nullptr;
    if (!Connection)
        return Usage("no X connection");
    xcb_client_message_event_t Event{};
    Event.response_type = XCB_CLIENT_MESSAGE;
    Event.format = 32;
    Event.window = Id;
    Event.type = Atom(Connection, "WM_PROTOCOLS");
    Event.data.data32[0] = Atom(Connection, "WM_DELETE_WINDOW");
    Event.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t Cookie = xcb_send_event_checked(Connection, 0, Id, XCB_EVENT_MASK_NO_EVENT,
                                                            reinterpret_cast<const char*>(&Event));
    if (xcb_generic_error_t* Error = xcb_request_check(Connection, Cookie)) {
        std::fprintf(stderr, "screen-probe: cannot send to window %s (X error %d)\n", qPrintable(Window),
                     Error->error_code);
        std::free(Error);
        return 1;
    }
    return 0;
}

// The image on the clipboard, which the program that owns it hands over through the X server.
int SaveClipboard(const QString& Out)
{
    const QImage Image = QGuiApplication::clipboard()->image();
    if (Image.isNull()) {
        std::fprintf(stderr, "screen-probe: the clipboard holds no image\n");
        return 1;
    }
    if (!Image.save(Out)) {
        std::fprintf(stderr, "screen-probe: cannot write %s\n", qPrintable(Out));
        return 2;
    }
    return 0;
}

int Compare(const QString& First, const QString& Second)
{
    const QImage A = QImage(First).convertToFormat(QImage::Format_RGB32);
    const QImage B = QImage(Second).convertToFormat(QImage::Format_RGB32);
    if (A.isNull() || B.isNull()) {
        std::fprintf(stderr, "screen-probe: cannot read %s\n", qPrintable(A.isNull() ? First : Second));
        return 2;
    }
    if (A.size() != B.size()) {
        std::fprintf(stderr, "screen-probe: %s is %dx%d, %s is %dx%d\n", qPrintable(First), A.width(), A.height(),
                     qPrintable(Second), B.width(), B.height());
        return 1;
    }
    const QString Problem = Against(A, [&](int X, int Y) { return B.pixel(X, Y); });
    if (Problem.isEmpty())
        return 0;
    std::fprintf(stderr, "screen-probe: %s against %s: %s\n", qPrintable(First), qPrintable(Second),
                 qPrintable(Problem));
    return 1;
}

// The factor of --scale in Options, 1 without one, 0 when it is not a whole number from 1.
int ScaleOf(const QStringList& Options)
{
    const qsizetype I = Options.indexOf(QStringLiteral("--scale"));
    if (I < 0 || I + 1 >= Options.size())
        return 1;
    const std::optional<int> Factor = Whole(Options[I + 1]);
    return Factor && *Factor >= 1 && *Factor <= 16 ? *Factor : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The X server is the point of this tool: no other platform will do.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication Application(argc, argv);
    QStringList Arguments = QGuiApplication::arguments();
    Arguments.removeFirst();
    if (Arguments.isEmpty())
        return Usage("no command");
    const QString Command = Arguments.takeFirst();

    if (Command == QLatin1String("close")) {
        if (Arguments.size() != 1)
            return Usage("close takes WINDOW");
        return Close(Arguments[0]);
    }
    if (Command == QLatin1String("clipboard")) {
        if (Arguments.size() != 1)
            return Usage("clipboard takes OUT");
        return SaveClipboard(Arguments[0]);
    }
    if (Command == QLatin1String("compare")) {
        if (Arguments.size() != 2)
            return Usage("compare takes two images");
        return Compare(Arguments[0], Arguments[1]);
    }
    if (Command == QLatin1String("pixel")) {
        if (Arguments.size() != 2)
            return Usage("pixel takes X Y");
        const std::optional<int> X = Whole(Arguments[0]);
        const std::optional<int> Y = Whole(Arguments[1]);
        if (!X || !Y)
            return Usage("X and Y are whole numbers");
        const QImage Image = Grab(QRect(*X, *Y, 1, 1));
        if (Image.size() != QSize(1, 1))
            return Usage("the point is off the screen");
        std::printf("%s\n", qPrintable(Hex(Image.pixel(0, 0))));
        return 0;
    }

    if (Arguments.size() < 4)
        return Usage("the command takes X Y W H");
    std::optional<int> Numbers[4];
    for (int I = 0; I < 4; ++I)
        if (!(Numbers[I] = Whole(Arguments[I])))
            return Usage("X Y W H are whole numbers");
    const QRect Area(*Numbers[0], *Numbers[1], *Numbers[2], *Numbers[3]);
    if (Area.width() <= 0 || Area.height() <= 0)
        return Usage("W and H must be positive");
    if (Command == QLatin1String("colours")) {
        if (Arguments.size() != 4)
            return Usage("colours takes X Y W H");
        const QImage Image = Grab(Area);
        QSet<QRgb> Seen;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                Seen.insert(Image.pixel(X, Y) & 0xFFFFFFu);
        std::printf("%lld\n", static_cast<long long>(Seen.size()));
        return 0;
    }
    if (Command == QLatin1String("expect-change")) {
        return Wait(Area, [&]() -> TCheck {
            const QImage Before = Grab(Area);
            return [Before](const QImage& Actual) {
                if (Actual.size() != Before.size())
                    return QStringLiteral("the grab is %1x%2").arg(Actual.width()).arg(Actual.height());
                return Actual == Before ? QStringLiteral("nothing changed") : QString();
            };
        }, Arguments.mid(4));
    }
    if (Arguments.size() < 5)
        return Usage("the command takes X Y W H and one more argument");
    const QString Target = Arguments[4];
    const QStringList Options = Arguments.mid(5);

    if (Command == QLatin1String("settle"))
        return Settle(Area, Target, Options);
    if (Command == QLatin1String("count")) {
        bool Ok = false;
        const QRgb Colour = Target.toUInt(&Ok, 16);
        if (!Ok || Target.size() != 6 || !Options.isEmpty())
            return Usage("count takes X Y W H RRGGBB");
        const QImage Image = Grab(Area);
        long long Count = 0;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                Count += (Image.pixel(X, Y) & 0xFFFFFFu) == Colour;
        std::printf("%lld\n", Count);
        return 0;
    }

    if (Command == QLatin1String("grab")) {
        if (!Options.isEmpty())
            return Usage("grab takes no options");
        if (!Grab(Area).save(Target)) {
            std::fprintf(stderr, "screen-probe: cannot write %s\n", qPrintable(Target));
            return 2;
        }
        return 0;
    }
    if (Command == QLatin1String("expect")) {
        const QImage Reference = QImage(Target).convertToFormat(QImage::Format_RGB32);
        if (Reference.isNull()) {
            std::fprintf(stderr, "screen-probe: cannot read %s\n", qPrintable(Target));
            return 2;
        }
        const int Scale = ScaleOf(Options);
        if (Scale == 0)
            return Usage("--scale takes a whole factor from 1 to 16");
        if (Reference.size() * Scale != Area.size())
            return Usage("the reference image, scaled, is not the size of the rectangle");
        return Wait(Area, [&]() -> TCheck {
            return [&](const QImage& Actual) {
                if (Actual.size() != Area.size())
                    return QStringLiteral("the grab is %1x%2").arg(Actual.width()).arg(Actual.height());
                return Against(Actual, [&](int X, int Y) { return Reference.pixel(X / Scale, Y / Scale); });
            };
        }, Options);
    }
    if (Command == QLatin1String("expect-fill")) {
        bool Ok = false;
        const QRgb Colour = Target.toUInt(&Ok, 16);
        if (!Ok || Target.size() != 6)
            return Usage("the colour is six hex digits, RRGGBB");
        return Wait(Area, [&]() -> TCheck {
            return [&](const QImage& Actual) {
                if (Actual.size() != Area.size())
                    return QStringLiteral("the grab is %1x%2").arg(Actual.width()).arg(Actual.height());
                return Against(Actual, [&](int, int) { return Colour; });
            };
        }, Options);
    }
    return Usage("unknown command");
}
