#include "PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace {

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

// The picture is encoded in memory and reaches the file, opened unbuffered, in one write: an
// image writer that meets a failing file half-way may not clean up after itself (Qt's PPM
// writer loses a row's buffer), and a buffer flushed later may fail without a reason. Returns
// the reason, or empty.
QString Write(QFileDevice& File, const QImage& Image, const QByteArray& Format)
{
    QByteArray Encoded;
    QBuffer Buffer(&Encoded);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, Format);
    if (!Writer.write(Image))
        return Writer.errorString();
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

QByteArray PictureFormatOf(const QString& FileName)
{
    const QByteArray Format = QFileInfo(FileName).suffix().toLower().toLatin1();
    return QImageWriter::supportedImageFormats().contains(Format) ? Format : QByteArray();
}

QImage PictureOf(const figures::TRasterCanvas& Raster)
{
    return ViewOf(Raster).copy();
}

QString SavePicture(const figures::TRasterCanvas& Raster, const QString& FileName)
{
    const QByteArray Format = PictureFormatOf(FileName);
    if (Format.isEmpty())
        return Failure(FileName, QStringLiteral("no image format for its extension"));
    QImage Image = ViewOf(Raster);
    if (Image.isNull())
        return Failure(FileName, QStringLiteral("the area is empty"));
    // A portable bitmap holds black and white only: dark pixels become black, light ones white.
    if (Format == "pbm")
        Image = Image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);

    // A device or a pipe (a link to /dev/stdout, say) cannot be replaced by a renamed file, and
    // must not be: it is written in place.
    const QFileInfo Target(FileName);
    if (Target.exists() && !Target.isFile() && !Target.isDir()) {
        QFile File(FileName);
        if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return Failure(FileName, File.errorString());
        QString Reason = Write(File, Image, Format);
        File.close();
        if (Reason.isEmpty() && File.error() != QFileDevice::NoError)
            Reason = File.errorString();
        return Reason.isEmpty() ? QString() : Failure(FileName, Reason);
    }

    // Anything else goes to a temporary file beside the target that replaces it only once it
    // is whole: a failed write leaves whatever was there before.
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(FileName, File.errorString());
    if (const QString Reason = Write(File, Image, Format); !Reason.isEmpty()) {
        File.cancelWriting();
        return Failure(FileName, Reason);
    }
    if (!File.commit())
        return Failure(FileName, File.errorString());
    return QString();
}
