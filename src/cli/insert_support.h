#pragma once
// What insert does alike for a file that goes in as it is and for a picture it converts: what
// PICTURE is, the image and its slot, the refusals of the slot, and the new image written.

#include "bios/image_slots.h"
#include "cli/options.h"
#include "editor/awbm_drawing.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

namespace logowerk::cli {

// The width of the board's screen: a picture this wide is a full-screen picture, which goes
// into the logo slot only when --slot logo asks for it.
inline constexpr int ScreenWidth = AwbmScreenSize.width;

// What insert's PICTURE is: told by what the file begins with, then its size, so that a
// picture whose size happens to be a logo's is still a picture.
enum class InsertedFile {
    Awbm,    // begins with "AWBM": goes in as the file holds it
    Epa,     // 2367 or 1602 bytes and no picture's signature: goes in as it is
    Picture, // anything else: converted for the slot
};

// The kind of the file at path; a file that cannot be read is an EPA file here, so that reading
// it says why.
[[nodiscard]] InsertedFile insertedFileKind(const std::string& path);

// The BIOS image of an insert, read, with its slots.
struct InsertImage {
    std::vector<std::uint8_t> bytes;
    bios::ImageSlots found;
};

// Reads BIOS_IMAGE and its slots; nullopt after a message.
[[nodiscard]] std::optional<InsertImage> readInsertImage(const InsertOptions& options,
                                                         std::ostream& err);

// Whether the layout or the slot of kind cannot take a module (insertModule then says why).
[[nodiscard]] bool refusedByLayout(const InsertImage& image, bios::SlotKind kind);

// The message for an AWBM picture meant for a slot whose module holds none, and false; true
// when it may go there (the slot holds one, or --force).
[[nodiscard]] bool awbmMayGoInto(const InsertImage& image, bios::SlotKind kind,
                                 const InsertOptions& options, std::ostream& err);

// Writes the new image to OUTPUT, which may be neither BIOS_IMAGE nor PICTURE (of kind picture,
// as the refusal names it); false after a message.
[[nodiscard]] bool writeInsertOutput(const InsertOptions& options, InsertedFile picture,
                                     const std::vector<std::uint8_t>& image, std::ostream& err);

} // namespace logowerk::cli
