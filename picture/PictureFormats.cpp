/*
 * Derives dialog filters, name lists and the vector test from the one table PictureFormats, so a
 * change to a row reaches them all. The lists keep the table's order, and those joined into text
 * get their entries from Names.
 */
#include "PictureFormats.h"

#include <QStringList>

#include <iterator>
#include <string_view>

namespace {

QStringList Names(bool Noted, TFormatsNamed Which)
{
    QStringList Result;
    const auto End = std::end(PictureFormats);
    for (auto Format = std::begin(PictureFormats); Format != End; ++Format) {
        if (Which == TFormatsNamed::Raster && Format->Vector)
            continue;
        // A note that the next format shares is said once, after it.
        const bool Shared = Format + 1 != End && std::string_view(Format->Note) == (Format + 1)->Note;
        // Svg and pdf have the same note, so the noted list ends with "svg, pdf (lines at any
        // size)".
        Result << (Noted && *Format->Note && !Shared
                       ? QStringLiteral("%1 (%2)").arg(QLatin1String(Format->Name), QLatin1String(Format->Note))
                       : QString::fromLatin1(Format->Name));
    }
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
    // takeLast needs a non-empty list, so at least one row must match Which; a lone name comes
    // back without Last.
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
    // The comparison is case-sensitive: "svg" matches, "SVG" does not.
    for (const TPictureFormat& Known : PictureFormats)
        if (Known.Vector && Format == Known.Name)
            return true;
    return false;
}
