#pragma once
// The pointer shown over the homepage link: a 32 x 32 two-colour pointing hand drawn in code,
// its hot spot on the fingertip.

#include <QCursor>

namespace logowerk {

inline constexpr int HandHotSpotX = 5;
inline constexpr int HandHotSpotY = 0;

// Needs a QGuiApplication.
QCursor handCursor();

} // namespace logowerk
