#pragma once
// The language modules shipped with the program, copied into the product folder's module
// folder where they are missing, so the selector finds them.

#include <QString>
#include <QStringList>

// The eleven module file names, in the order of the selector's buttons from the top.
QStringList ShippedModuleFiles();

// Copies every shipped module found in `sourceFolder` that the module folder lacks; a module
// already there is left as it is (the user may have edited it). False when a copy failed.
bool InstallShippedModules(const QString& sourceFolder);
