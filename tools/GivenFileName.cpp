#include "GivenFileName.h"

#include "PictureFile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Failure(const QString& Shown, const QString& Reason)
{
    return QStringLiteral("cannot write \"%1\": %2").arg(Shown, Reason);
}

QString SystemReason(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

// The name a write through Name reaches: its symbolic links followed, also one that points at
// nothing yet, whose target the write then makes. Empty, with errno set, past the system's
// limit of links in a row.
QByteArray Target(QByteArray Name)
{
    for (int Links = 0;; ++Links) {
        struct stat Entry {};
        if (::lstat(Name.constData(), &Entry) != 0 || !S_ISLNK(Entry.st_mode))
            return Name;
        if (Links == 40) {
            errno = ELOOP;
            return QByteArray();
        }
        QByteArray To(PATH_MAX, '\0');
        const ssize_t Length = ::readlink(Name.constData(), To.data(), static_cast<std::size_t>(To.size()));
        if (Length <= 0)
            return Name;
        To.truncate(Length);
        const qsizetype Slash = Name.lastIndexOf('/');
        Name = To.startsWith('/') || Slash < 0 ? To : Name.left(Slash + 1) + To;
    }
}

// A device or a pipe is written in place, as SavePicture writes one.
QString WriteInPlace(const figures::TRasterCanvas& Raster, const QByteArray& Format, const QByteArray& FileName,
                     const QString& Shown)
{
    QByteArray Encoded;
    if (const QString Reason = EncodePicture(Raster, Format, Encoded); !Reason.isEmpty())
        return Failure(Shown, Reason);
    const int Handle = ::open(FileName.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (Handle < 0)
        return Failure(Shown, SystemReason(errno));
    QFile File;
    if (!File.open(Handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(Handle);
        return Failure(Shown, File.errorString());
    }
    QString Reason = WriteWhole(File, Encoded);
    File.close();
    if (Reason.isEmpty() && File.error() != QFileDevice::NoError)
        Reason = File.errorString();
    return Reason.isEmpty() ? QString() : Failure(Shown, Reason);
}

}  // namespace

QString SavePictureAsGiven(const figures::TRasterCanvas& Raster, const QByteArray& FileName, const QByteArray& Format)
{
    // For the message only: what the name's bytes look like, the foreign ones replaced.
    QString Shown;
    for (const QChar C : QFile::decodeName(FileName))
        Shown += C.unicode() < 0x20 || C.unicode() == 0x7F ? QStringLiteral("\\x%1").arg(C.unicode(), 2, 16, QChar('0'))
                                                             : QString(C);
    // What the name reaches, links followed by the system: a device there (also behind a link
    // whose text names no file, as /proc/self/fd/1 does for a pipe) is written in place.
    struct stat Reached {};
    if (::stat(FileName.constData(), &Reached) == 0 && !S_ISREG(Reached.st_mode) && !S_ISDIR(Reached.st_mode))
        return WriteInPlace(Raster, Format, FileName, Shown);

    // Otherwise the file replaced is the one the links lead to, so that the links stay.
    const QByteArray Final = Target(FileName);
    if (Final.isEmpty())
        return Failure(Shown, SystemReason(errno));
    const qsizetype Slash = Final.lastIndexOf('/');
    const QByteArray Folder = Slash < 0 ? QByteArray(".") : Slash == 0 ? QByteArray("/") : Final.left(Slash);
    const QByteArray Base = Final.mid(Slash + 1);
    if (Base.isEmpty())
        return Failure(Shown, QStringLiteral("the name ends in a folder"));

    const int FolderHandle = ::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FolderHandle < 0)
        return Failure(Shown, SystemReason(errno));
    // The folder is reached through its handle, whatever bytes spell its own name.
    const QByteArray StandIn = ".figure-render-" + QByteArray::number(::getpid()) + "." + Format;
    QString Error;
    struct stat Existing {};
    if (::fstatat(FolderHandle, StandIn.constData(), &Existing, AT_SYMLINK_NOFOLLOW) == 0) {
        Error = Failure(Shown, QStringLiteral("a file named %1 is in the way").arg(QString::fromLatin1(StandIn)));
    } else {
        const QString Through = QStringLiteral("/proc/self/fd/%1/%2").arg(FolderHandle).arg(QString::fromLatin1(StandIn));
        Error = SavePicture(Raster, Through, Format);
        if (!Error.isEmpty()) {
            Error.replace(QStringLiteral("\"%1\"").arg(Through), QStringLiteral("\"%1\"").arg(Shown));
        } else if (::renameat(FolderHandle, StandIn.constData(), FolderHandle, Base.constData()) != 0) {
            Error = Failure(Shown, SystemReason(errno));
            ::unlinkat(FolderHandle, StandIn.constData(), 0);
        }
    }
    ::close(FolderHandle);
    return Error;
}
