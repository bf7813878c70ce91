#include "PictureFile.h"

#include "FileWrites.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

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

// The picture is encoded in memory, so that it reaches the file in one write.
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

QString SavePicture(const figures::TRasterCanvas& Raster, const QString& FileName, const QByteArray& Format)
{
    const QByteArray Chosen = Format.isEmpty() ? PictureFormatOf(FileName) : Format;
    if (Chosen.isEmpty())
        return CannotWrite(FileName, QStringLiteral("no image format for its extension"));
    QByteArray Encoded;
    if (const QString Reason = EncodePicture(Raster, Chosen, Encoded); !Reason.isEmpty())
        return CannotWrite(FileName, Reason);

    return SaveEncoded(FileName, Encoded);
}
