#pragma once
// The machine's special folders. The system only asks for the shared documents folder.

#include <QString>

constexpr int CSIDL_COMMON_DOCUMENTS = 0x2E;

// The folder's path, or the empty text when it cannot be had.
QString GetSpecialFolder(int csidl);
// The product folder: documents folder + "Velmora/" (never the file-system root: the home
// folder stands in). Ends with a separator.
QString ProductFolder();
// Tests and tools point the product folder elsewhere; an empty text restores the default.
void SetProductFolderOverride(const QString& folder);
