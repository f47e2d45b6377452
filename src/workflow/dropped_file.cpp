#include "workflow/dropped_file.h"

#include "bitmap/bmp_format.h"
#include "io/file_io.h"
#include "logo/logo_variant.h"
#include "workflow/open_awbm.h"

#include <algorithm>
#include <string_view>

namespace logowerk {
namespace {

using namespace std::string_view_literals;

// The first bytes of each picture format the import reads; '?' stands for any byte.
constexpr std::string_view PictureSignatures[] = {
    "\x89PNG\r\n\x1a\n"sv, // PNG
    "\xFF\xD8\xFF"sv,      // JPEG
    "GIF87a"sv,
    "GIF89a"sv,       // GIF
    "RIFF????WEBP"sv, // WebP
    "II*\0"sv,
    "MM\0*"sv,     // TIFF, both byte orders
    "\0\0\1\0"sv,  // ICO
    "\0\0\2\0"sv,  // CUR
    "/* XPM */"sv, // XPM
    "<?xml"sv,
    "<svg"sv, // SVG
};

// "BM": a bitmap, which a bitmap's size makes one to load rather than to import.
constexpr std::string_view BmpSignature = "BM"sv;

constexpr std::size_t LongestSignature = 12;

bool beginsWith(std::span<const std::uint8_t> bytes, std::string_view signature) {
    if (bytes.size() < signature.size())
        return false;
    return std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char wanted, std::uint8_t got) {
                          return wanted == '?' || static_cast<std::uint8_t>(wanted) == got;
                      });
}

} // namespace

bool hasPictureSignature(std::span<const std::uint8_t> bytes) {
    // PBM, PGM and PPM: "P1" to "P6" and a blank, tab or line break.
    const auto blank = [](std::uint8_t c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    };
    if (bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6' &&
        blank(bytes[2]))
        return true;
    return beginsWith(bytes, BmpSignature) ||
           std::any_of(std::begin(PictureSignatures), std::end(PictureSignatures),
                       [&](std::string_view signature) { return beginsWith(bytes, signature); });
}

DroppedFile droppedFileKind(const std::string& path) {
    const io::FileInfo info = io::fileInfo(path);
    if (info.kind != io::FileKind::Regular)
        return DroppedFile::Other;
    if (isAwbmFile(path))
        return DroppedFile::Awbm;
    const io::ReadResult head = io::readFile(path, LongestSignature);
    if (!head.error && hasPictureSignature(head.bytes)) {
        const bool bitmap = beginsWith(head.bytes, BmpSignature) && variantForBmpSize(info.size);
        return bitmap ? DroppedFile::Bitmap : DroppedFile::Picture;
    }
    if (variantForEpaSize(info.size))
        return DroppedFile::Epa;
    if (variantForBmpSize(info.size))
        return DroppedFile::Bitmap;
    return DroppedFile::Other;
}

} // namespace logowerk
