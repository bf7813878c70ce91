#include "GivenFileName.h"

#include "FileWrites.h"
#include "PictureFile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

}  // namespace

QString SavePictureAsGiven(const figures::TRasterCanvas& Raster, const QByteArray& FileName, const QByteArray& Format)
{
    QByteArray Encoded;
    if (const QString Reason = EncodePicture(Raster, Format, Encoded); !Reason.isEmpty())
        return CannotWrite(QFile::decodeName(FileName), Reason);
    return SaveEncodedAsGiven(Encoded, FileName, Format);
}

QString SaveEncodedAsGiven(const QByteArray& Encoded, const QByteArray& FileName, const QByteArray& Format)
{
    // For the message only: what the name's bytes look like, the foreign ones replaced.
    const QString Shown = QFile::decodeName(FileName);
    const auto Failure = [&Shown](const QString& Reason) { return CannotWrite(Shown, Reason); };
    // What the name reaches, links followed by the system: a device there (also behind a link
    // whose text names no file, as /proc/self/fd/1 does for a pipe) is written in place.
    struct stat Reached {};
    if (::stat(FileName.constData(), &Reached) == 0 && !S_ISREG(Reached.st_mode) && !S_ISDIR(Reached.st_mode)) {
        if (const QString Reason = WriteInPlace(FileName, Encoded); !Reason.isEmpty())
            return Failure(Reason);
        return QString();
    }

    // Otherwise the file replaced is the one the links lead to, so that the links stay.
    const QByteArray Final = Target(FileName);
    if (Final.isEmpty())
        return Failure(SystemReason(errno));
    const qsizetype Slash = Final.lastIndexOf('/');
    const QByteArray Folder = Slash < 0 ? QByteArray(".") : Slash == 0 ? QByteArray("/") : Final.left(Slash);
    const QByteArray Base = Final.mid(Slash + 1);
    if (Base.isEmpty())
        return Failure(QStringLiteral("the name ends in a folder"));

    const int FolderHandle = ::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FolderHandle < 0)
        return Failure(SystemReason(errno));
    // The folder is reached through its handle, whatever bytes spell its own name.
    const QByteArray StandIn = ".figure-render-" + QByteArray::number(::getpid()) + "." + Format;
    QString Error;
    struct stat Existing {};
    if (::fstatat(FolderHandle, StandIn.constData(), &Existing, AT_SYMLINK_NOFOLLOW) == 0) {
        Error = Failure(QStringLiteral("a file named %1 is in the way").arg(QString::fromLatin1(StandIn)));
    } else {
        const QString Through = QStringLiteral("/proc/self/fd/%1/%2").arg(FolderHandle).arg(QString::fromLatin1(StandIn));
        if (const QString Reason = ReplaceWhole(Through, Encoded); !Reason.isEmpty()) {
            Error = Failure(Reason);
        } else if (::renameat(FolderHandle, StandIn.constData(), FolderHandle, Base.constData()) != 0) {
            Error = Failure(SystemReason(errno));
            ::unlinkat(FolderHandle, StandIn.constData(), 0);
        }
    }
    ::close(FolderHandle);
    return Error;
}
