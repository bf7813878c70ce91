#include "PlatformStart.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// A message held back, with copies of what its context points to.
struct THeldMessage {
    QtMsgType Type;
    QByteArray Category, File, Function;
    int Line;
    QString Text;
};

std::mutex HeldLock;
QList<THeldMessage> Held;  // guarded by HeldLock
// The plugin Qt will try, as the program's arguments and environment name it.
QByteArray Plugin;
// The handler the watch stands in for.
QtMessageHandler Previous = nullptr;

// The platform Qt starts: the last -platform argument, else QT_QPA_PLATFORM, else the X11 one
// that Debian's Qt builds in; a list of fallbacks is named by its first, without its options.
QByteArray PluginOf(int argc, char** argv)
{
    QByteArray Name = qgetenv("QT_QPA_PLATFORM");
    for (int I = 1; I + 1 < argc; ++I)
        if (std::strcmp(argv[I], "-platform") == 0 || std::strcmp(argv[I], "--platform") == 0)
            Name = argv[I + 1];
    Name = Name.split(';').front().split(':').front();
    return Name.isEmpty() ? QByteArrayLiteral("xcb") : Name;
}

[[noreturn]] void NoDisplay()
{
    const char* Variable = Plugin.startsWith("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY";
    const QByteArray Value = qgetenv(Variable);
    const QByteArray Setting = Value.isEmpty() ? QByteArray(Variable) + " is not set"
                                               : QByteArray(Variable) + " is " + Value + ", which does not answer";
    std::fprintf(stderr,
                 "recursive-figures: the window needs a display, and Qt's platform plugin \"%s\" found none "
                 "(%s): run it with %s set to a display, or with -platform offscreen to draw nowhere\n",
                 Plugin.constData(), Setting.constData(), Variable);
    std::fflush(stderr);
    // At once: the application object is half made, and nothing of it can be taken down.
    std::_Exit(1);
}

// Qt names the plugins it has after this, in its last word on a platform that would not start.
constexpr char AvailableLead[] = "Available platform plugins are: ";

[[noreturn]] void NoSuchPlugin(const QByteArray& Name, const QString& Fatal)
{
    const qsizetype Lead = Fatal.indexOf(QLatin1String(AvailableLead));
    QString List = Lead < 0 ? QString() : Fatal.mid(Lead + qsizetype(sizeof AvailableLead) - 1).trimmed();
    if (List.endsWith(u'.'))
        List.chop(1);
    const QByteArray Available = List.toLocal8Bit();
    std::fprintf(stderr, "recursive-figures: Qt has no platform plugin \"%s\"%s%s\n", Name.constData(),
                 Available.isEmpty() ? "" : "; it has ", Available.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// The text between the first pair of double quotes in Text.
QByteArray Quoted(const QString& Text)
{
    const qsizetype Open = Text.indexOf(u'"'), Close = Open < 0 ? -1 : Text.indexOf(u'"', Open + 1);
    return Close < 0 ? QByteArray() : Text.mid(Open + 1, Close - Open - 1).toLocal8Bit();
}

void Release();

// No platform plugin started. What Qt said on its way here tells why: a display that does not
// answer, or a plugin it does not have. Any other cause is Qt's own to tell, with one line after.
[[noreturn]] void NoPlatform(const QString& Fatal)
{
    QByteArray Missing;
    bool Display = false;
    {
        const std::lock_guard Lock(HeldLock);
        for (const THeldMessage& Message : Held) {
            if (Message.Text.contains(QLatin1String("could not connect to display")) ||
                Message.Text.contains(QLatin1String("wl_display"))) {
                Display = true;
            } else if (Message.Text.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
                // The plugin that was there and met no display, when a list named others first.
                if (const QByteArray Name = Quoted(Message.Text); !Name.isEmpty())
                    Plugin = Name;
            } else if (Message.Text.startsWith(QLatin1String("Could not find the Qt platform plugin")) &&
                       Missing.isEmpty()) {
                Missing = Quoted(Message.Text);
            }
        }
    }
    if (Display)
        NoDisplay();
    if (!Missing.isEmpty())
        NoSuchPlugin(Missing, Fatal);
    qInstallMessageHandler(Previous);
    Release();
    std::fprintf(stderr, "recursive-figures: Qt's platform plugin \"%s\" did not start (Qt says why above)\n",
                 Plugin.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void Hold(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    if (Type == QtFatalMsg) {
        if (Text.contains(QLatin1String("platform plugin")))
            NoPlatform(Text);
        // Any other end is Qt's own to tell, after what led up to it.
        qInstallMessageHandler(Previous);
        Release();
        qt_message_output(Type, Context, Text);
        return;
    }
    const std::lock_guard Lock(HeldLock);
    Held.append({Type, QByteArray(Context.category), QByteArray(Context.file), QByteArray(Context.function),
                 Context.line, Text});
}

// Says what was held back, through the handler installed now.
void Release()
{
    QList<THeldMessage> Messages;
    {
        const std::lock_guard Lock(HeldLock);
        Messages.swap(Held);
    }
    for (const THeldMessage& Message : Messages) {
        const QMessageLogContext Context(Message.File.isEmpty() ? nullptr : Message.File.constData(), Message.Line,
                                         Message.Function.isEmpty() ? nullptr : Message.Function.constData(),
                                         Message.Category.isEmpty() ? nullptr : Message.Category.constData());
        qt_message_output(Message.Type, Context, Message.Text);
    }
}

}  // namespace

TPlatformStart::TPlatformStart(int argc, char** argv)
{
    Plugin = PluginOf(argc, argv);
    Previous = qInstallMessageHandler(Hold);
}

TPlatformStart::~TPlatformStart()
{
    Started();
}

void TPlatformStart::Started()
{
    if (FWatching) {
        FWatching = false;
        qInstallMessageHandler(Previous);
        Release();
    }
}
