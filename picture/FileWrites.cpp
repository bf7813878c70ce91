#include "FileWrites.h"

#include "Escaped.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Why File would not open. Over a file of a read-only file system Qt says only that the file
// "is not writable", as if its permissions were at fault: the system's own reason is named.
QString OpenFailure(const QString& FileName, const QFileDevice& File)
{
    const QFileInfo Target(FileName);
    const QByteArray Path = QFile::encodeName(Target.exists() ? Target.absoluteFilePath() : Target.absolutePath());
    if (::access(Path.constData(), W_OK) != 0 && errno == EROFS)
        return QStringLiteral("the file system is read-only");
    return File.errorString();
}

// Writes Encoded to File, open for writing and unbuffered, in one go: an image writer that
// meets a failing file half-way may not clean up after itself (Qt's PPM writer loses a row's
// buffer), and a buffer flushed later may fail without a reason.
QString WriteWhole(QFileDevice& File, const QByteArray& Encoded)
{
    // A short write says nothing of why; the next one, into the same wall, does.
    qint64 Done = 0;
    while (Done < Encoded.size()) {
        const qint64 Step = File.write(Encoded.constData() + Done, Encoded.size() - Done);
        if (Step <= 0)
            break;
        Done += Step;
    }
    return Done == Encoded.size() ? QString() : File.errorString();
}

}  // namespace

QString SystemReason(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

QString CannotWrite(const QString& Name, const QString& Reason)
{
    return QStringLiteral("cannot write \"%1\": %2").arg(Escaped(Name), Reason);
}

QString WriteInPlace(const QByteArray& Path, const QByteArray& Encoded)
{
    const int Handle = ::open(Path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (Handle < 0)
        return SystemReason(errno);
    QFile File;
    if (!File.open(Handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(Handle);
        return File.errorString();
    }
    QString Reason = WriteWhole(File, Encoded);
    File.close();
    if (Reason.isEmpty() && File.error() != QFileDevice::NoError)
        Reason = File.errorString();
    return Reason;
}

QString ReplaceWhole(const QString& FileName, const QByteArray& Encoded)
{
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return OpenFailure(FileName, File);
    if (const QString Reason = WriteWhole(File, Encoded); !Reason.isEmpty()) {
        File.cancelWriting();
        return Reason;
    }
    if (!File.commit())
        return File.errorString();
    return QString();
}

QString SaveEncoded(const QString& FileName, const QByteArray& Encoded)
{
    const QFileInfo Target(FileName);
    const QString Reason = Target.exists() && !Target.isFile() && !Target.isDir()
                               ? WriteInPlace(QFile::encodeName(FileName), Encoded)
                               : ReplaceWhole(FileName, Encoded);
    return Reason.isEmpty() ? QString() : CannotWrite(FileName, Reason);
}
