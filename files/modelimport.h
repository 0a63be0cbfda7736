#pragma once
// Import of foreign ".smu" models: a key=value text with one section "[COMP n]" per component,
// converted as a whole into model-file text, which is then opened like any model file. The
// conversion checks every value it converts, so a damaged file is refused before anything of
// the project changes.

#include <QString>
#include <QStringList>

// The part of `text` after the first `separator`; empty when it does not occur.
QString TextAfterSeparator(const QString& text, QChar separator);

// The cleaned value of `key`: taken from the first line that contains key + "=". "Title" loses
// one apostrophe at each end; any other single value loses them and every backslash, and a
// component name ("Comp[n]") one final underscore. "Description" and "Model" announce a line
// count and their lines follow: the model lines come back as lines with "×" and "·" as "*",
// the description lines joined into one line; each line of them ends with CR LF. Throws
// ConvertError when the count is not a line count or runs past the end of the text.
QString ReadImportValue(const QString& text, const QString& key);

// The value of "Comp" as an integer; throws ConvertError when it is none.
int ReadComponentCount(const QString& text);

// The symbol block of component n as model-file lines; empty when the text has no section n.
// Throws ConvertError naming the component and the key of a value that cannot be converted.
QStringList ConvertImportComponents(const QString& text, int n);

// The whole foreign text as model-file text (CR LF line ends). Throws ConvertError with the
// first fault found: a count or value that is not a number, a coverage factor of 0, an unknown
// type or reading mode, a missing component section.
QString ImportModelText(const QString& text);

// Whether a path names a foreign model (extension ".smu" in any case).
bool IsForeignModelPath(const QString& path);
// The model-file text of a loaded file: a foreign model converted, any other text unchanged.
QString ModelFileTextOf(const QString& path, const QString& loaded);
// What the first save of an imported model suggests: the foreign file's name with ".vmd".
QString SuggestedModelFileName(const QString& foreignPath);
