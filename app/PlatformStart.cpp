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

void Release();

void Hold(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    if (Type == QtFatalMsg) {
        if (Text.contains(QLatin1String("platform plugin")))
            NoDisplay();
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
