#pragma once

#include <QColor>

// The state a push control is in; shared by the bitmap button and the slider.
enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// The classic three-dimensional face colours the controls draw with. They are
// fixed, not taken from the desktop's theme, so every machine shows the same.
namespace FaceColors {
inline const QColor BtnFace{0xF0, 0xF0, 0xF0};
inline const QColor BtnShadow{0xA0, 0xA0, 0xA0};
inline const QColor BtnHighlight{0xFF, 0xFF, 0xFF};
inline const QColor GrayText{0x6D, 0x6D, 0x6D};
} // namespace FaceColors
