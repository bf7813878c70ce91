#pragma once

// How an encoded picture reaches a file, for this library's own writers: in place on a device,
// or whole in place of a file. Each returns the system's reason a write failed, or empty.

#include <QByteArray>
#include <QString>

// The system's reason for the error number Error.
QString SystemReason(int Error);

// The one line that says a write to Name failed and why, Name quoted and escaped.
QString CannotWrite(const QString& Name, const QString& Reason);

// Writes Encoded to the device (or pipe) that Path, the name's own bytes, reaches; a device
// cannot be replaced by a renamed file, and must not be.
QString WriteInPlace(const QByteArray& Path, const QByteArray& Encoded);

// Writes Encoded to a temporary file beside FileName that replaces it only once it is whole: a
// failed write leaves whatever was there before. A link is written through.
QString ReplaceWhole(const QString& FileName, const QByteArray& Encoded);

// Writes Encoded to FileName: in place on a device or a pipe (a link to /dev/stdout, say),
// whole in place of anything else. Returns empty, or the one line of CannotWrite.
QString SaveEncoded(const QString& FileName, const QByteArray& Encoded);
