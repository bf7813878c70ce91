#include "PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace {

// 96 dots an inch, a screen's usual resolution. A new image takes its resolution from the
// screen, or from a guess of 100 when there is none (figure-render has none): fixed here, the
// window's file and figure-render's are the same bytes wherever they run.
constexpr int DotsPerMetre = 3780;

// The raster's pixels seen as an image, without a copy: valid while the raster is unchanged.
QImage ViewOf(const figures::TRasterCanvas& Raster)
{
    if (Raster.Width() == 0 || Raster.Height() == 0)
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(Raster.Bits()), Raster.Width(), Raster.Height(),
                  static_cast<qsizetype>(Raster.Width()) * 4, QImage::Format_RGB32);
}

// A file name may hold any byte but the message is one line: control characters are spelled out.
QString Quoted(const QString& FileName)
{
    QString Result = QStringLiteral("\"");
    for (const QChar C : FileName)
        Result += C.unicode() < 0x20 || C.unicode() == 0x7F ? QStringLiteral("\\x%1").arg(C.unicode(), 2, 16, QChar('0'))
                                                             : QString(C);
    return Result + QLatin1Char('"');
}

QString Failure(const QString& FileName, const QString& Reason)
{
    return QStringLiteral("cannot write %1: %2").arg(Quoted(FileName), Reason);
}

// Why File would not open. Over a file of a read-only file system Qt says only that the file
// "is not writable", as if its permissions were at fault: the system's own reason is named.
QString OpenFailure(const QString& FileName, const QFileDevice& File)
{
    const QFileInfo Target(FileName);
    const QByteArray Path = QFile::encodeName(Target.exists() ? Target.absoluteFilePath() : Target.absolutePath());
    if (::access(Path.constData(), W_OK) != 0 && errno == EROFS)
        return Failure(FileName, QStringLiteral("the file system is read-only"));
    return Failure(FileName, File.errorString());
}

}  // namespace

bool IsPictureFormat(const QByteArray& Format)
{
    return !Format.isEmpty() && QImageWriter::supportedImageFormats().contains(Format);
}

QByteArray PictureFormatOf(const QString& FileName)
{
    const QByteArray Format = QFileInfo(FileName).suffix().toLower().toLatin1();
    return IsPictureFormat(Format) ? Format : QByteArray();
}

QImage PictureOf(const figures::TRasterCanvas& Raster)
{
    return ViewOf(Raster).copy();
}

// The picture is encoded in memory and reaches the file, opened unbuffered, in one write: an
// image writer that meets a failing file half-way may not clean up after itself (Qt's PPM
// writer loses a row's buffer), and a buffer flushed later may fail without a reason.
QString EncodePicture(const figures::TRasterCanvas& Raster, const QByteArray& Format, QByteArray& Encoded)
{
    Encoded.clear();
    if (!IsPictureFormat(Format))
        return QStringLiteral("no image format %1").arg(QString::fromLatin1(Format));
    QImage Image = ViewOf(Raster);
    if (Image.isNull())
        return QStringLiteral("the area is empty");
    // A portable bitmap holds black and white only: dark pixels become black, light ones white.
    if (Format == "pbm")
        Image = Image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    Image.setDotsPerMeterX(DotsPerMetre);
    Image.setDotsPerMeterY(DotsPerMetre);
    QBuffer Buffer(&Encoded);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, Format);
    if (!Writer.write(Image)) {
        Encoded.clear();
        return Writer.errorString();
    }
    return QString();
}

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

QString SavePicture(const figures::TRasterCanvas& Raster, const QString& FileName, const QByteArray& Format)
{
    const QByteArray Chosen = Format.isEmpty() ? PictureFormatOf(FileName) : Format;
    if (Chosen.isEmpty())
        return Failure(FileName, QStringLiteral("no image format for its extension"));
    QByteArray Encoded;
    if (const QString Reason = EncodePicture(Raster, Chosen, Encoded); !Reason.isEmpty())
        return Failure(FileName, Reason);

    // A device or a pipe (a link to /dev/stdout, say) cannot be replaced by a renamed file, and
    // must not be: it is written in place.
    const QFileInfo Target(FileName);
    if (Target.exists() && !Target.isFile() && !Target.isDir()) {
        QFile File(FileName);
        if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return Failure(FileName, File.errorString());
        QString Reason = WriteWhole(File, Encoded);
        File.close();
        if (Reason.isEmpty() && File.error() != QFileDevice::NoError)
            Reason = File.errorString();
        return Reason.isEmpty() ? QString() : Failure(FileName, Reason);
    }

    // Anything else goes to a temporary file beside the target that replaces it only once it
    // is whole: a failed write leaves whatever was there before. A link is written through.
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return OpenFailure(FileName, File);
    if (const QString Reason = WriteWhole(File, Encoded); !Reason.isEmpty()) {
        File.cancelWriting();
        return Failure(FileName, Reason);
    }
    if (!File.commit())
        return Failure(FileName, File.errorString());
    return QString();
}
