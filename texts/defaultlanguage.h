#pragma once
// The installed default language: "default.lng" (the captions) and "language.dat" (language,
// country and author of the installed module) in the product folder. Both outlive the process
// and are the only memory of the chosen language between runs.

#include "texts/captiontable.h"
#include "texts/languagemodule.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <optional>

class Prompts;

// The folder's path without a final separator, or the empty text when it cannot be had.
QString GetSpecialFolderPath(int csidl);
QString DefaultLanguagePath();
QString LanguageInfoPath();
// Where the shipped modules are looked for.
QString LanguageModulesFolder();

// A string as "default.lng" stores it: signed 32-bit little-endian length in UTF-16 code
// units, then the UTF-16LE text. The stream must be little-endian.
void WriteStreamString(QDataStream& stream, const QString& s);
// False, with `s` untouched, when the length is negative or runs past the end of the data.
bool ReadStreamString(QDataStream& stream, QString& s);

// "default.lng": a 32-bit count, then count (key, text) pairs; the key is the caption number
// in decimal. Pairs keep their stored keys ("0", "1", ...).
QByteArray EncodeDefaultLanguage(const TLanguageArray& pairs);
// nullopt for damaged data: a count or a length that does not fit in the bytes there are.
std::optional<TLanguageArray> DecodeDefaultLanguage(const QByteArray& bytes);
// Atomic; false when the file cannot be written.
bool WriteDefaultLanguage(const QString& path, const TLanguageArray& pairs);
// nullopt when the file is missing, unreadable or damaged.
std::optional<TLanguageArray> ReadDefaultLanguage(const QString& path);
// The 185 built-in captions as "default.lng" stores them.
TLanguageArray BuiltInDefaultPairs();

// "language.dat": one 103-byte record of three length-prefixed byte fields of 20, 30 and 50
// bytes; an empty value is stored as "Unknown"; text in the system code page (UTF-8 here),
// cut at a character boundary.
struct TLanguageInfo {
    QString language;
    QString country;
    QString author;
};
constexpr int kLanguageInfoSize = 103;
QByteArray EncodeLanguageInfo(const TLanguageInfo& info);
// Fields of a short or damaged record read as far as they go.
TLanguageInfo DecodeLanguageInfo(const QByteArray& bytes);

// Writes both files from a parsed module. False when one cannot be written; `failedPath`
// then names it.
bool InstallLanguageModule(const TLanguageModule& module, QString& failedPath);

enum class TInstallResult { Installed, Refused, WriteFailed };
// Checks the module at `path` (every entry before anything is written) and installs it as the
// default language, reporting a missing file, a refused module or a failed write.
TInstallResult InstallLanguageFile(const QString& path, Prompts& prompts);

// Shows why a module read with `status` is not taken (`missingText` when there is no file);
// false, showing nothing, when it is taken.
bool ReportModuleRefused(TModuleStatus status, const QString& path, const QString& missingText,
                         Prompts& prompts);

// The texts the language files report with.
QString LanguageFormatNotSupported();
QString CannotOpenFileMessage(const QString& path);
QString CannotWriteFileMessage(const QString& path);
