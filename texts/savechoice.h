#pragma once
// Choosing the file a save or an export writes: the save dialog, the default extension of a
// name typed without one, and the overwrite question for a file that exists. It lives with the
// message texts it asks in, below both the curve files and the model files that save through it.

#include "platform/prompts.h"

#include <QString>
#include <functional>

// The chosen path, completed by `withExtension`; empty when the user cancels the dialog or
// does not confirm overwriting.
QString ChooseSavePath(Prompts& prompts, const QString& filter, const QString& suggested,
                       const std::function<QString(const QString&)>& withExtension);

// "The file <path> already exists. Do you want to overwrite with updated model?"
QString OverwriteQuestion(const QString& path);
