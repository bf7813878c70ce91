#include "GivenFileName.h"

#include "PictureFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Failure(const QString& Shown, const QString& Reason)
{
    return QStringLiteral("cannot write \"%1\": %2").arg(Shown, Reason);
}

}  // namespace

QString SavePictureAsGiven(const figures::TRasterCanvas& Raster, const QByteArray& FileName)
{
    // For the message only: what the name's bytes look like, the foreign ones replaced.
    QString Shown;
    for (const QChar C : QFile::decodeName(FileName))
        Shown += C.unicode() < 0x20 || C.unicode() == 0x7F ? QStringLiteral("\\x%1").arg(C.unicode(), 2, 16, QChar('0'))
                                                             : QString(C);
    const qsizetype Slash = FileName.lastIndexOf('/');
    const QByteArray Folder = Slash < 0 ? QByteArray(".") : Slash == 0 ? QByteArray("/") : FileName.left(Slash);
    const QByteArray Base = FileName.mid(Slash + 1);
    if (Base.isEmpty())
        return Failure(Shown, QStringLiteral("the name ends in a folder"));

    const int FolderHandle = ::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FolderHandle < 0)
        return Failure(Shown, QString::fromLocal8Bit(std::strerror(errno)));
    // The folder is reached through its handle, whatever bytes spell its own name. The
    // stand-in's suffix is the given name's, which chose the format, and is plain ASCII.
    const QByteArray StandIn =
        ".figure-render-" + QByteArray::number(::getpid()) + "." + QFileInfo(QString::fromLatin1(Base)).suffix().toLatin1();
    QString Error;
    struct stat Existing {};
    if (::fstatat(FolderHandle, StandIn.constData(), &Existing, AT_SYMLINK_NOFOLLOW) == 0) {
        Error = Failure(Shown, QStringLiteral("a file named %1 is in the way").arg(QString::fromLatin1(StandIn)));
    } else {
        const QString Through = QStringLiteral("/proc/self/fd/%1/%2").arg(FolderHandle).arg(QString::fromLatin1(StandIn));
        Error = SavePicture(Raster, Through);
        if (!Error.isEmpty()) {
            Error.replace(QStringLiteral("\"%1\"").arg(Through), QStringLiteral("\"%1\"").arg(Shown));
        } else if (::renameat(FolderHandle, StandIn.constData(), FolderHandle, Base.constData()) != 0) {
            Error = Failure(Shown, QString::fromLocal8Bit(std::strerror(errno)));
            ::unlinkat(FolderHandle, StandIn.constData(), 0);
        }
    }
    ::close(FolderHandle);
    return Error;
}
