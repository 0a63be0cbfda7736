#pragma once
// Text files as the system reads and writes them: decoded by byte-order mark, else UTF-8 when
// valid, else Windows-1252; lines end in CR LF; every write is atomic.

#include <QByteArray>
#include <QString>
#include <QStringList>

QString DecodeText(const QByteArray& bytes);
QString DecodeWindows1252(const QByteArray& bytes);
// Splits at CR LF, CR or LF. A final line end does not make an extra empty line.
QStringList SplitLines(const QString& text);

bool ReadTextFile(const QString& path, QString& text);
bool ReadFileBytes(const QString& path, QByteArray& bytes);
// Every line followed by CR LF; UTF-8, with a byte-order mark when asked.
bool WriteTextLines(const QString& path, const QStringList& lines, bool utf8Bom);
// Through QSaveFile: a failed write leaves the old file whole.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes);
