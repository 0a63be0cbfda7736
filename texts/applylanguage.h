#pragma once
// The part of applying a language that needs no window. The window part writes the returned
// captions into the components; everything else a language changes is done here.

#include "texts/captiontable.h"

#include <QString>
#include <optional>

class Prompts;

// Steps of ApplyLanguage up to the windows. `source` is "default" (exactly so) for the
// installed default language, anything else the path of a language module. Builds the merged
// caption list (reading, creating or rewriting "default.lng"; or checking and installing the
// module and settling its missing terms with the user) and fills the message table.
// nullopt when the source was refused: its message has been shown and nothing changed.
std::optional<TCaptionList> ApplyLanguageTexts(const QString& source, Prompts& prompts);

// The captions of the installed default language, only read: the built-in ones when
// "default.lng" is missing or damaged.
TCaptionList InstalledCaptions();

// The report template with its English headings replaced, case significant, by the
// captions of the language.
QString TranslateReportHeadings(QString reportTemplate, const TCaptionList& captions);

// The question asked when a module lacks captions.
QString MissingTermsQuestion(const QString& modulePath);
QString MissingTermsFixed();
