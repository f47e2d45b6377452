#pragma once
// The photos the import's and the search's benchmarks run on: those a Debian package ships,
// python3-skimage's astronaut, coffee and chelsea, read from LOGOWERK_BENCH_PICTURES (default:
// where the package installs them). A photo that is not there skips its benchmarks with a word
// on how to get it (bench/import.sh does).

#include "import/picture_reading.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace logowerk::bench {

inline const char* const Photos[] = {"astronaut", "coffee", "chelsea"};

// The folder the photos are read from.
std::string pictureFolder();

// The picture as a PNG file's bytes.
std::vector<std::uint8_t> pngOf(const QImage& picture);

// The photo cropped to 4:3 and scaled to 640 x 480, read as the import reads a file; null when
// the photo is not installed.
const LoadedPicture* photo(const char* name);

// Skips the benchmark, saying how to get the photo, when picture is null; true then.
bool skipWithoutPhoto(benchmark::State& state, const LoadedPicture* picture);

} // namespace logowerk::bench
