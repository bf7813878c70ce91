/*
 * Goes through the text one UTF-16 unit at a time; a newline, 0x0A, becomes \x0a.
 */
#include "Escaped.h"

QString Escaped(const QString& Text)
{
    QString Result;
    for (const QChar C : Text)
        Result += C.unicode() < 0x20 || C.unicode() == 0x7F ? QStringLiteral("\\x%1").arg(C.unicode(), 2, 16, QChar('0'))
                                                             : QString(C);
    return Result;
}
