#pragma once
// The machine's special folders. The system only asks for the shared documents folder.

#include <QString>

constexpr int CSIDL_COMMON_DOCUMENTS = 0x2E;

// The folder's path, or the empty text when it cannot be had.
QString GetSpecialFolder(int csidl);
// The product folder: documents folder + "Velmora/", or home folder + "Velmora/" where that
// one exists and the first does not (never the file-system root). Ends with a separator.
QString ProductFolder();
// Makes the product folder with all its parents where it is missing; where the documents
// folder cannot hold it, the home folder stands in. False when neither can be made.
bool MakeProductFolder();
// Tests and tools point the product folder elsewhere; an empty text restores the default.
void SetProductFolderOverride(const QString& folder);
