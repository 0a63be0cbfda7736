#pragma once
// Text files as the system reads and writes them: decoded by byte-order mark, else UTF-16 when
// the NUL bytes show it, else UTF-8 when valid, else Windows-1252; lines end in CR LF; every
// write is atomic.

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class TTextEncoding { Utf8, Utf16Le, Utf16Be, Windows1252 };
struct TDetectedEncoding {
    TTextEncoding encoding = TTextEncoding::Utf8;
    int markBytes = 0; // the byte-order mark's length, 0 without one
};
TDetectedEncoding DetectTextEncoding(const QByteArray& bytes);
QString DecodeText(const QByteArray& bytes);
// Text in the encoding, without a byte-order mark.
QByteArray EncodeText(const QString& text, TTextEncoding encoding);
QString DecodeWindows1252(const QByteArray& bytes);
// Splits at CR LF, CR or LF. A final line end does not make an extra empty line.
QStringList SplitLines(const QString& text);

bool ReadTextFile(const QString& path, QString& text);
bool ReadFileBytes(const QString& path, QByteArray& bytes);
// Every line followed by CR LF; UTF-8, with a byte-order mark when asked.
bool WriteTextLines(const QString& path, const QStringList& lines, bool utf8Bom);
// The one way the program writes a file. The bytes go to a temporary file in the target's
// folder, are synced to the disk and then renamed over the target, and the folder is synced:
// a write that fails or is killed part-way leaves the old file whole and no temporary behind.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes);

// Tests only: a full disk stand-in. While an object lives, atomic writes to a file named
// `fileName` (every file when empty) store `acceptedBytes` bytes in the temporary and then fail
// as a write to a full disk fails.
class TWriteFaultForTesting {
public:
    explicit TWriteFaultForTesting(qint64 acceptedBytes, const QString& fileName = QString());
    ~TWriteFaultForTesting();
    TWriteFaultForTesting(const TWriteFaultForTesting&) = delete;
    TWriteFaultForTesting& operator=(const TWriteFaultForTesting&) = delete;
};
