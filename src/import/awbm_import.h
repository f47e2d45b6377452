#pragma once
// The AWBM half of the picture import: a picture fitted into its frame becomes an AWBM file.

#include "import/import_choices.h"

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace logowerk {

// Why choices cannot make an AWBM picture (a side outside 1 to 1024, colours other than 16 or
// 256), in one sentence; empty when they can.
[[nodiscard]] std::string awbmChoicesProblem(const ImportChoices& choices);

// The AWBM file of a choices.awbmWidth x choices.awbmHeight frame, black but for part (opaque,
// RGB32) with its top-left pixel at (x, y), in choices.awbmColors colours, dithered when
// choices.dither. Throws std::invalid_argument when awbmChoicesProblem has a sentence.
[[nodiscard]] std::vector<std::uint8_t> awbmFromFrame(const QImage& part, int x, int y,
                                                      const ImportChoices& choices);

// What the user should know about a made AWBM file: the colour its pixels lose to the white
// the board shows in entry 15; empty when none do.
[[nodiscard]] std::string awbmNotice(const std::vector<std::uint8_t>& file);

} // namespace logowerk
