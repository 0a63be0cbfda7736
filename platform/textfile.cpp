#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

QString DecodeWindows1252(const QByteArray& bytes) {
    // 0x80..0x9F differ from Latin-1; the rest maps straight through.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += (b >= 0x80 && b <= 0x9F) ? QChar(high[b - 0x80]) : QChar(b);
    }
    return out;
}

namespace {

// Text of UTF-16 code units without a mark shows NUL bytes in one column: the high bytes of
// ASCII characters. Most bytes of one parity NUL, almost none of the other, is read as
// UTF-16; stray NULs of a binary file fall under neither test.
std::optional<TTextEncoding> Utf16WithoutMark(const QByteArray& bytes) {
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++(i % 2 == 0 ? even : odd);
    const qsizetype units = bytes.size() / 2;
    if (units == 0) return std::nullopt;
    if (odd * 4 >= units && even * 16 <= odd) return TTextEncoding::Utf16Le;
    if (even * 4 >= units && odd * 16 <= even) return TTextEncoding::Utf16Be;
    return std::nullopt;
}

} // namespace

TDetectedEncoding DetectTextEncoding(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return {TTextEncoding::Utf8, 3};
    if (bytes.startsWith("\xFF\xFE")) return {TTextEncoding::Utf16Le, 2};
    if (bytes.startsWith("\xFE\xFF")) return {TTextEncoding::Utf16Be, 2};
    if (bytes.contains('\0'))
        if (const std::optional<TTextEncoding> utf16 = Utf16WithoutMark(bytes))
            return {*utf16, 0};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes); // the decoder is lazy: the error shows on conversion
    return {utf8.hasError() ? TTextEncoding::Windows1252 : TTextEncoding::Utf8, 0};
}

QString DecodeText(const QByteArray& bytes) {
    const TDetectedEncoding detected = DetectTextEncoding(bytes);
    const QByteArray body = bytes.mid(detected.markBytes);
    switch (detected.encoding) {
    case TTextEncoding::Utf16Le:
        return QStringDecoder(QStringDecoder::Utf16LE)(body);
    case TTextEncoding::Utf16Be:
        return QStringDecoder(QStringDecoder::Utf16BE)(body);
    case TTextEncoding::Windows1252:
        return DecodeWindows1252(body);
    case TTextEncoding::Utf8:
        break;
    }
    return QString::fromUtf8(body);
}

QByteArray EncodeText(const QString& text, TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::Utf16Le:
        return QStringEncoder(QStringEncoder::Utf16LE)(text);
    case TTextEncoding::Utf16Be:
        return QStringEncoder(QStringEncoder::Utf16BE)(text);
    case TTextEncoding::Windows1252:
        // Callers encode plain ASCII here (built-in texts appended to a file).
        return text.toLatin1();
    case TTextEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

bool ReadFileBytes(const QString& path, QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool ReadTextFile(const QString& path, QString& text) {
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    text = DecodeText(bytes);
    return true;
}

namespace {

struct TWriteFault {
    bool active = false;
    qint64 acceptedBytes = 0;
    QString fileName;
};

TWriteFault& WriteFault() {
    static TWriteFault fault;
    return fault;
}

// How many of `size` bytes a write to `path` may store: all of them unless a test's fault
// covers the file.
qint64 AcceptedBytes(const QString& path, qint64 size) {
    const TWriteFault& fault = WriteFault();
    if (!fault.active) return size;
    if (!fault.fileName.isEmpty() && QFileInfo(path).fileName() != fault.fileName) return size;
    return std::min(size, fault.acceptedBytes);
}

// The rename is only durable once the folder's entry is on the disk too. A file system that
// cannot sync a folder has nothing more to do, so failures here are not errors.
void SyncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

TWriteFaultForTesting::TWriteFaultForTesting(qint64 acceptedBytes, const QString& fileName) {
    WriteFault() = {true, std::max<qint64>(acceptedBytes, 0), fileName};
}

TWriteFaultForTesting::~TWriteFaultForTesting() {
    WriteFault() = {};
}

bool WriteFileAtomic(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes an unnamed temporary where the file system has them (so a killed
    // writer leaves nothing behind), syncs it and renames it over the target on commit; a
    // failed write cancels it. Writing to the target directly is never allowed.
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const qint64 accepted = AcceptedBytes(path, bytes.size());
    if (f.write(bytes.constData(), accepted) != accepted || !f.flush() ||
        accepted != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) return false;
    SyncFolderOf(path);
    return true;
}

bool WriteTextLines(const QString& path, const QStringList& lines, bool utf8Bom) {
    QByteArray bytes;
    if (utf8Bom) bytes.append("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes.append(line.toUtf8());
        bytes.append("\r\n");
    }
    return WriteFileAtomic(path, bytes);
}
