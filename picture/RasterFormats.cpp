/*
 * Turns rows of the table RasterFormats into dialog filters, and the whole table, in its order,
 * into joined text or byte arrays.
 */
#include "RasterFormats.h"

#include <QStringList>

namespace {

QStringList Names(bool Noted)
{
    QStringList Result;
    // The note's first character is read, so a format without one needs an empty string, not null.
    for (const TRasterFormat& Format : RasterFormats)
        Result << (Noted && *Format.Note ? QStringLiteral("%1 (%2)").arg(QLatin1String(Format.Name), QLatin1String(Format.Note))
                                         : QString::fromLatin1(Format.Name));
    return Result;
}

}  // namespace

QString FilterOf(const TRasterFormat& Format)
{
    const QString Note = *Format.Note ? QStringLiteral(", ") + QLatin1String(Format.Note) : QString();
    return QStringLiteral("%1%2 (*.%3)").arg(QLatin1String(Format.Title), Note, QLatin1String(Format.Name));
}

QString RasterFormatNames(const QString& Last)
{
    QStringList All = Names(false);
    // With "or" as Last, pbm is taken off and "png, bmp" joined, giving "png, bmp or pbm".
    const QString Final = All.takeLast();
    return All.isEmpty() ? Final : QStringLiteral("%1 %2 %3").arg(All.join(QStringLiteral(", ")), Last, Final);
}

QString NotedRasterFormats()
{
    return Names(true).join(QStringLiteral(", "));
}

QList<QByteArray> RasterFormatList()
{
    QList<QByteArray> Result;
    for (const TRasterFormat& Format : RasterFormats)
        Result << QByteArray(Format.Name);
    return Result;
}
