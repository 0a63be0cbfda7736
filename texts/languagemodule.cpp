/*
 * Reads language module text files, checks their shape, parses them into headers and numbered
 * captions, and can append missing captions to a file in place. LoadLanguageFile filters lines
 * through CheckLanguageText, ParseLanguageModule turns the kept lines into a TLanguageModule, and
 * ReadLanguageModule chains the two under one status. AppendMissingCaptions runs the same check
 * and parse on the repaired text before writing, then reads the file back to confirm that every
 * reference caption is present.
 */
#include "texts/languagemodule.h"

#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/textfile.h"
#include "platform/textutil.h"
#include "texts/captiontable.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

bool Contains(const QString& line, QStringView word) {
    // The word must be given in lower case and may appear anywhere in the line: "  CAP5=Stop"
    // holds "cap".
    return LowerCaseAscii(line).contains(word);
}

QString KeyPart(const QString& line) {
    // Splits at the first '=', so a caption text may itself contain '='. A line with no '=' serves
    // as both its own key and its own value.
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

QString ValuePart(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.mid(eq + 1);
}

// The file's own line end, CR LF when it has none yet.
QString LineEnd(const QString& text) {
    // The first line break found decides: "a\r\nb\n" gives CR LF, and a CR not followed by LF
    // gives CR.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') return QStringLiteral("\n");
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n")
                                                               : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

} // namespace

std::optional<QStringList> CheckLanguageText(const QString& text) {
    QStringList kept;
    for (const QString& line : SplitLines(text)) {
        // Empty lines and lines beginning with '/' are dropped before counting, so the headers are
        // the first three lines that remain.
        if (line.isEmpty() || line.startsWith(u'/')) continue;
        // A "//" from the third character on starts a comment; at the second it is text.
        const qsizetype comment = line.indexOf(QStringLiteral("//"));
        kept.append(comment >= 2 ? line.left(comment) : line);
    }
    if (kept.size() < 3) return std::nullopt;
    static const std::array<QStringView, 3> headers = {u"language=", u"country=", u"author="};
    // The first three kept lines must hold the language, country and author headers in that order,
    // and every later line must contain "cap" somewhere, ignoring case.
    for (qsizetype i = 0; i < kept.size(); ++i)
        if (!Contains(kept[i], i < 3 ? headers[i] : QStringView(u"cap"))) return std::nullopt;
    return kept;
}

TModuleLines LoadLanguageFile(const QString& path) {
    // Statuses are checked in this order, so an empty path reads as Missing, never as Unreadable.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {TModuleStatus::Missing, {}};
    QString text;
    if (!ReadTextFile(path, text)) return {TModuleStatus::Unreadable, {}};
    std::optional<QStringList> kept = CheckLanguageText(text);
    if (!kept) return {TModuleStatus::BadFormat, {}};
    return {TModuleStatus::Ok, std::move(*kept)};
}

bool TryCaptionIndex(const QString& line, int& number) {
    // Drops the first three characters of the trimmed key without checking them: " cap12 = Stop"
    // gives "12" and so 12.
    return TryStrToInt(Trim(KeyPart(line)).mid(3), number);
}

int CaptionIndex(const QString& line) {
    return StrToInt(Trim(KeyPart(line)).mid(3));
}

QString CaptionText(const QString& line) {
    // Only the right side is trimmed, so "cap3= Stop " gives " Stop" with its leading space,
    // whereas HeaderValue trims both sides.
    return TrimRight(ValuePart(line));
}

QString HeaderValue(const QString& line) {
    return Trim(ValuePart(line));
}

std::optional<TLanguageModule> ParseLanguageModule(const QStringList& keptLines) {
    if (keptLines.size() < 3) return std::nullopt;
    TLanguageModule module;
    module.language = HeaderValue(keptLines[0]);
    module.country = HeaderValue(keptLines[1]);
    module.author = HeaderValue(keptLines[2]);
    module.entries.reserve(keptLines.size() - 3);
    // Caption numbers are neither range-checked nor de-duplicated here, and one unreadable number
    // refuses the whole module.
    for (qsizetype i = 3; i < keptLines.size(); ++i) {
        int number = 0;
        if (!TryCaptionIndex(keptLines[i], number)) return std::nullopt;
        module.entries.append({number, CaptionText(keptLines[i])});
    }
    return module;
}

TModuleRead ReadLanguageModule(const QString& path) {
    TModuleLines loaded = LoadLanguageFile(path);
    if (loaded.status != TModuleStatus::Ok) return {loaded.status, {}};
    std::optional<TLanguageModule> module = ParseLanguageModule(loaded.lines);
    if (!module) return {TModuleStatus::BadFormat, {}};
    return {TModuleStatus::Ok, std::move(*module)};
}

namespace {
std::array<bool, kCaptionCount> NumbersHeld(const TLanguageModule& module) {
    std::array<bool, kCaptionCount> held{};
    // Numbers outside 0..184, such as 185 or -1, are ignored.
    for (const auto& [number, text] : module.entries)
        if (number >= 0 && number < kCaptionCount) held[number] = true;
    return held;
}
} // namespace

TModuleRepair AppendMissingCaptions(const QString& path, const TLanguageModule& module) {
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes)) return TModuleRepair::Failed;
    const TTextEncoding encoding = DetectTextEncoding(bytes).encoding;
    const QString stored = DecodeText(bytes);
    const QString lineEnd = LineEnd(stored);

    QString added;
    // A file that does not end in a line break gets one first, so the first appended caption
    // starts its own line.
    if (!stored.isEmpty() && !stored.endsWith(u'\r') && !stored.endsWith(u'\n')) added = lineEnd;
    const std::array<bool, kCaptionCount> held = NumbersHeld(module);
    // Only reference captions 0..184 are added, each as "capN=" plus its built-in text and the
    // file's own line end. A module that holds all of them gains at most a line end.
    for (int i = 0; i < kCaptionCount; ++i)
        if (!held[i]) added += CaptionKey(i) + u'=' + BuiltInCaption(i) + lineEnd;

    QByteArray repaired = bytes;
    const bool utf16 = encoding == TTextEncoding::Utf16Le || encoding == TTextEncoding::Utf16Be;
    if (utf16 && bytes.size() % 2 != 0) {
        // Half a code unit ends the file; a byte must complete it to keep the appended text
        // aligned. A big-endian NUL high byte completed as LF stays a line end.
        const bool nulHigh = encoding == TTextEncoding::Utf16Be && bytes.back() == '\0';
        repaired.append(nulHigh ? '\n' : '\0');
    }
    repaired += EncodeText(added, encoding);

    // A repair only adds captions: when the completed unit would change a caption or a header
    // the module holds (the last line may be a header), nothing is written.
    const std::optional<QStringList> kept = CheckLanguageText(DecodeText(repaired));
    const std::optional<TLanguageModule> after =
        kept ? ParseLanguageModule(*kept) : std::nullopt;
    if (!after || after->language != module.language || after->country != module.country ||
        after->author != module.author || after->entries.size() < module.entries.size() ||
        after->entries.mid(0, module.entries.size()) != module.entries)
        return TModuleRepair::WouldChangeCaptions;

    if (!WriteFileAtomic(path, repaired)) return TModuleRepair::Failed;
    // Only a module that now reads back complete counts as repaired.
    const TModuleRead reread = ReadLanguageModule(path);
    if (reread.status != TModuleStatus::Ok) return TModuleRepair::Failed;
    const std::array<bool, kCaptionCount> now = NumbersHeld(reread.module);
    return std::all_of(now.begin(), now.end(), [](bool b) { return b; }) ? TModuleRepair::Repaired
                                                                           : TModuleRepair::Failed;
}

QString HalfCharacterMessage(const QString& path) {
    return QStringLiteral("Language file \"%1\" ends in half a character: completing it would "
                          "change its texts, so it was not changed.")
        .arg(path);
}

// Produces three header lines followed by one "capN=text" line per reference caption, which is the
// shape CheckLanguageText accepts.
QStringList BuiltInModuleLines() {
    QStringList lines = {QStringLiteral("language=English"), QStringLiteral("country=Unknown"),
                         QStringLiteral("author=Velmora")};
    for (const TULanguage& entry : BuildCaptionTable())
        lines.append(entry.item + u'=' + entry.txt);
    return lines;
}
