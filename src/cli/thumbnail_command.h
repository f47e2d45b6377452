#pragma once
// thumbnail: an EPA logo or AWBM picture as the board shows it, scaled to the size a file
// manager asks for, as a PNG file. The desktop's thumbnailer entry runs it.

namespace logowerk::cli {

// The sizes --size takes: the thumbnail's longer side in pixels. File managers ask for 128,
// 256, 512 or 1024.
inline constexpr int DefaultThumbnailSide = 128;
inline constexpr int MaxThumbnailSide = 2048;

} // namespace logowerk::cli
