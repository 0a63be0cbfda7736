/*
 * Reads and writes the two files that keep the installed language between runs, and installs a
 * language module into them. "default.lng" is a little-endian data stream holding a pair count and
 * length-prefixed UTF-16 strings, read back with bounds checks. "language.dat" is a fixed 103-byte
 * record of three NUL-padded UTF-8 fields. InstallLanguageFile reads the whole module before
 * InstallLanguageModule writes the captions and then the info record, and the message helpers
 * supply the texts for each refusal or failed write.
 */
#include "texts/defaultlanguage.h"

#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

QString GetSpecialFolderPath(int csidl) {
    QString path = GetSpecialFolder(csidl);
    // The size() > 1 test keeps a lone root separator: "/" stays "/", while any other path loses
    // every trailing separator.
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

QString DefaultLanguagePath() {
    return QDir(ProductFolder()).filePath(QStringLiteral("default.lng"));
}

QString LanguageInfoPath() {
    return QDir(ProductFolder()).filePath(QStringLiteral("language.dat"));
}

QString LanguageModulesFolder() {
    return QDir(ProductFolder()).filePath(QStringLiteral("Language_Modules"));
}

void WriteStreamString(QDataStream& stream, const QString& s) {
    stream << qint32(s.size());
    // Each QChar is written as one 16-bit unit, so a surrogate pair becomes two units and the
    // length counts units, not characters.
    for (QChar c : s)
        stream << quint16(c.unicode());
}

bool ReadStreamString(QDataStream& stream, QString& s) {
    qint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok || length < 0) return false;
    // This is checked before allocating, so a damaged length cannot ask for a huge string. The
    // product is taken in 64 bits because twice a large 32-bit length would overflow. The stream
    // must sit on a device.
    if (qint64(length) * 2 > stream.device()->bytesAvailable()) return false;
    QString text(length, Qt::Uninitialized);
    for (QChar& c : text) {
        quint16 unit = 0;
        stream >> unit;
        c = QChar(unit);
    }
    if (stream.status() != QDataStream::Ok) return false;
    s = std::move(text);
    return true;
}

QByteArray EncodeDefaultLanguage(const TLanguageArray& pairs) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    // For example, one pair ("0", "Integer") encodes as 4 count bytes, then 4 + 2 bytes for the
    // key and 4 + 14 for the text: 28 bytes in all.
    stream << qint32(pairs.size());
    for (const TULanguage& pair : pairs) {
        WriteStreamString(stream, pair.item);
        WriteStreamString(stream, pair.txt);
    }
    return bytes;
}

std::optional<TLanguageArray> DecodeDefaultLanguage(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    qint32 count = 0;
    stream >> count;
    // Every pair takes at least its two lengths: a larger count cannot be true.
    if (stream.status() != QDataStream::Ok || count < 0 ||
        qint64(count) * 8 > buffer.bytesAvailable())
        return std::nullopt;
    TLanguageArray pairs;
    // The count is only a claim until its pairs are read: room for the usual 185, then the
    // list grows with what is really there.
    pairs.reserve(std::min(count, qint32(kCaptionCount)));
    for (qint32 i = 0; i < count; ++i) {
        TULanguage pair;
        if (!ReadStreamString(stream, pair.item) || !ReadStreamString(stream, pair.txt))
            return std::nullopt;
        pairs.append(std::move(pair));
    }
    return pairs;
}

bool WriteDefaultLanguage(const QString& path, const TLanguageArray& pairs) {
    return WriteFileAtomic(path, EncodeDefaultLanguage(pairs));
}

std::optional<TLanguageArray> ReadDefaultLanguage(const QString& path) {
    QByteArray bytes;
    if (!QFileInfo(path).isFile() || !ReadFileBytes(path, bytes)) return std::nullopt;
    return DecodeDefaultLanguage(bytes);
}

TLanguageArray BuiltInDefaultPairs() {
    TLanguageArray pairs;
    pairs.reserve(kCaptionCount);
    // Keys are bare decimal numbers ("0", "1", ...), the stored form, not the "capN" keys of the
    // caption table.
    for (int i = 0; i < kCaptionCount; ++i)
        pairs.append({QString::number(i), BuiltInCaption(i)});
    return pairs;
}

namespace {
// These are the byte widths of the language, country and author fields; with one length byte each,
// the record is 3 + 100 = 103 bytes.
constexpr int kFieldSizes[3] = {20, 30, 50};

// The longest prefix of `value` in UTF-8 that fits in `size` bytes, whole characters only.
QByteArray CutToField(const QString& value, int size) {
    QByteArray out;
    // Stops at the first character that does not fit. In a 20-byte field, 19 ASCII bytes followed
    // by a 2-byte character keep only the 19.
    for (char32_t c : value.toUcs4()) {
        const QByteArray one = QString::fromUcs4(&c, 1).toUtf8();
        if (out.size() + one.size() > size) break;
        out += one;
    }
    return out;
}
} // namespace

QByteArray EncodeLanguageInfo(const TLanguageInfo& info) {
    QByteArray bytes;
    const QString* values[3] = {&info.language, &info.country, &info.author};
    for (int f = 0; f < 3; ++f) {
        const QString value = values[f]->isEmpty() ? QStringLiteral("Unknown") : *values[f];
        QByteArray field = CutToField(value, kFieldSizes[f]);
        // The length byte is at most 50, so it fits in a char. NUL padding to the full width keeps
        // the fields at fixed offsets 0, 21 and 52.
        bytes.append(char(field.size()));
        field.resize(kFieldSizes[f], '\0');
        bytes.append(field);
    }
    return bytes;
}

TLanguageInfo DecodeLanguageInfo(const QByteArray& bytes) {
    TLanguageInfo info;
    QString* values[3] = {&info.language, &info.country, &info.author};
    qsizetype at = 0;
    for (int f = 0; f < 3 && at < bytes.size(); ++f) {
        // The stored length is clamped to the field width, and mid() yields only the bytes
        // present. A 30-byte record fills language and part of country, then the loop stops before
        // offset 52 and author stays empty.
        const int length = std::min(int(quint8(bytes[at])), kFieldSizes[f]);
        *values[f] = DecodeText(bytes.mid(at + 1, length));
        at += 1 + kFieldSizes[f];
    }
    return info;
}

bool InstallLanguageModule(const TLanguageModule& module, QString& failedPath) {
    TLanguageArray pairs;
    pairs.reserve(module.entries.size());
    for (const auto& [number, text] : module.entries)
        pairs.append({QString::number(number), text});
    // The files are written in this order, so when the info write fails, default.lng has already
    // been replaced.
    if (!WriteDefaultLanguage(DefaultLanguagePath(), pairs)) {
        failedPath = DefaultLanguagePath();
        return false;
    }
    const QByteArray info = EncodeLanguageInfo({module.language, module.country, module.author});
    if (!WriteFileAtomic(LanguageInfoPath(), info)) {
        failedPath = LanguageInfoPath();
        return false;
    }
    return true;
}

TInstallResult InstallLanguageFile(const QString& path, Prompts& prompts) {
    // The whole module is read and parsed here before anything is written, so a refused module
    // leaves both installed files as they were.
    const TModuleRead read = ReadLanguageModule(path);
    if (ReportModuleRefused(read.status, path,
                            QStringLiteral("Language file \"") + path +
                                QStringLiteral("\" does not exists."),
                            prompts))
        return TInstallResult::Refused;
    QString failedPath;
    if (!InstallLanguageModule(read.module, failedPath)) {
        prompts.ShowMessage(TMessageKind::Error, CannotWriteFileMessage(failedPath));
        return TInstallResult::WriteFailed;
    }
    return TInstallResult::Installed;
}

bool ReportModuleRefused(TModuleStatus status, const QString& path, const QString& missingText,
                         Prompts& prompts) {
    // Each status other than Ok shows one message and refuses; a missing file shows the caller's
    // missingText.
    switch (status) {
    case TModuleStatus::Missing:
        prompts.ShowMessage(TMessageKind::Plain, missingText);
        return true;
    case TModuleStatus::Unreadable:
        prompts.ShowMessage(TMessageKind::Error, CannotOpenFileMessage(path));
        return true;
    case TModuleStatus::BadFormat:
        prompts.ShowMessage(TMessageKind::Error, LanguageFormatNotSupported());
        return true;
    case TModuleStatus::Ok:
        break;
    }
    return false;
}

QString LanguageFormatNotSupported() {
    return QStringLiteral("Language file format not supported");
}

QString CannotOpenFileMessage(const QString& path) {
    return QStringLiteral("Cannot open file \"%1\".").arg(path);
}

QString CannotWriteFileMessage(const QString& path) {
    return QStringLiteral("Cannot write file \"%1\".").arg(path);
}
