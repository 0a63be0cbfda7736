#pragma once
// The normal/Student choice of an experimental input. Its record stores the choice as the
// text of kSlotNormal ("Normal") or kSlotKindStudent ("Student t") of the language in use when it
// was applied; the choice is read back from that text whatever language is in force now.

#include "engine/generators.h"

#include <QString>

// The text stored for a choice: the slot text of the language in force.
QString DeviateChoiceText(TDeviateKind kind);

// Normal when the text is the normal choice of the language in force, of the built-in
// English, of a language module in the modules folder or of any language applied since the
// program started; otherwise Student's t, as a text that names no normal choice always was.
TDeviateKind DeviateKindOfChoice(const QString& storedText);

// Notes the choice texts of the language in force, so an input applied under it keeps its
// choice after a change of language. Called by every reading and writing of a choice.
void RememberDeviateChoiceTexts();
