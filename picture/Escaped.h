#pragma once

#include <QString>

// Text as a one-line message quotes it: every control character spelled out as \xNN, so that
// a file name or an argument of any bytes keeps the message on one line.
QString Escaped(const QString& Text);
