#pragma once
// The fonts of the windows' texts. They are named after the Windows fonts the windows were
// designed with; where one is missing, a sans font of the desktop stands in (never the
// script or decorative face a desktop may pick for a handwriting font), and a text whose
// columns must line up gets a font whose characters all have the same advance.

#include <QFont>
#include <QString>
#include <QStringList>

namespace logowerk {

// family at points, bold and italic as asked; where family is not installed, the desktop's
// sans font or one of the common sans families takes its place.
QFont sansFont(const QString& family, qreal points, bool bold, bool italic);

// A font at points in which every character of sample has the same advance: the first of
// families that gives one (a family that is not installed stands for the desktop's nearest
// match), else one of the common fixed-pitch families, else the system's fixed font.
QFont fixedPitchFont(const QStringList& families, qreal points, const QString& sample);

// Whether every character of sample has the same advance in font.
[[nodiscard]] bool hasEqualAdvances(const QFont& font, const QString& sample);

} // namespace logowerk
