#pragma once
// Language modules: text files carrying one translation of the caption table. Three header
// lines (language, country, author), then one "capN=text" entry line per caption.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The kept lines of a module text after dropping empty and "/" lines and cutting "//"
// comments; nullopt when the text fails the check (fewer than three lines, a header missing
// or out of place, an entry line without "cap").
std::optional<QStringList> CheckLanguageText(const QString& text);

enum class TModuleStatus { Ok, Missing, Unreadable, BadFormat };

struct TModuleLines {
    TModuleStatus status = TModuleStatus::Missing;
    QStringList lines; // the kept lines when Ok
};

// Reads and checks the module at `path`. Shows nothing: callers report.
TModuleLines LoadLanguageFile(const QString& path);

// The caption number of an entry line: the key before the first "=" (or the whole line),
// trimmed, without its first three characters. False when that is no integer.
bool TryCaptionIndex(const QString& line, int& number);
// As TryCaptionIndex; throws ConvertError when the key gives no number.
int CaptionIndex(const QString& line);
// The text after the first "=" (or the whole line), trimmed at its end only.
QString CaptionText(const QString& line);
// The value of a header line: the text after its first "=", trimmed at both ends.
QString HeaderValue(const QString& line);

struct TLanguageModule {
    QString language;
    QString country;
    QString author;
    QList<std::pair<int, QString>> entries; // (caption number, text) in line order
};

// Header values and entries of checked lines; nullopt when an entry key gives no number, so
// such a module is refused before anything is written.
std::optional<TLanguageModule> ParseLanguageModule(const QStringList& keptLines);

struct TModuleRead {
    TModuleStatus status = TModuleStatus::Missing;
    TLanguageModule module; // when Ok
};

// LoadLanguageFile and ParseLanguageModule in one; a key without number is BadFormat.
TModuleRead ReadLanguageModule(const QString& path);

// A complete module of the built-in English captions, as the shipped English module holds it.
QStringList BuiltInModuleLines();

// Appends to the module file a "capN=text" line with the built-in text for every caption
// number 0..184 that none of the module's entries holds, in table order, in the file's own
// encoding and line ends, leaving every stored byte as it was. A UTF-16 file that ends in half
// a code unit gets one byte to complete it; when that would change a caption or a header the
// module holds, nothing is written.
enum class TModuleRepair { Repaired, Failed, WouldChangeCaptions };
TModuleRepair AppendMissingCaptions(const QString& path, const TLanguageModule& module);
// The message of a repair refused as WouldChangeCaptions.
QString HalfCharacterMessage(const QString& path);
