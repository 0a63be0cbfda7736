#pragma once
// The program's version as the build sets it (the project's major and minor version): the one
// source for the about box, the window, the splash and the report.

#include <QString>

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION comes from the build"
#endif

inline QString ProgramVersion() {
    return QStringLiteral(VELMORA_VERSION);
}
