#include "PictureFormats.h"

#include <QStringList>

namespace {

QStringList Names(bool Noted, TFormatsNamed Which)
{
    QStringList Result;
    for (const TPictureFormat& Format : PictureFormats)
        if (Which == TFormatsNamed::All || !Format.Vector)
            Result << (Noted && *Format.Note
                           ? QStringLiteral("%1 (%2)").arg(QLatin1String(Format.Name), QLatin1String(Format.Note))
                           : QString::fromLatin1(Format.Name));
    return Result;
}

}  // namespace

QString FilterOf(const TPictureFormat& Format)
{
    const QString Note = *Format.Note ? QStringLiteral(", ") + QLatin1String(Format.Note) : QString();
    return QStringLiteral("%1%2 (*.%3)").arg(QLatin1String(Format.Title), Note, QLatin1String(Format.Name));
}

QString FormatNames(const QString& Last, TFormatsNamed Which)
{
    QStringList All = Names(false, Which);
    const QString Final = All.takeLast();
    return All.isEmpty() ? Final : QStringLiteral("%1 %2 %3").arg(All.join(QStringLiteral(", ")), Last, Final);
}

QString NotedFormats()
{
    return Names(true, TFormatsNamed::All).join(QStringLiteral(", "));
}

QList<QByteArray> FormatList()
{
    QList<QByteArray> Result;
    for (const TPictureFormat& Format : PictureFormats)
        Result << QByteArray(Format.Name);
    return Result;
}

bool IsVectorFormat(const QByteArray& Format)
{
    for (const TPictureFormat& Known : PictureFormats)
        if (Known.Vector && Format == Known.Name)
            return true;
    return false;
}
