#pragma once
// The texts about BIOS images, in both languages: shared by the window and logowerk-cli, so
// that both word a refusal the same way.

#include "bios/chain_insert.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace logowerk {

enum class Language;

// An image whose module chain the program does not understand.
std::string notChangeableText(Language language, const std::string& image);

// The new chain is longer than the image's free space by missing bytes.
std::string doesNotFitText(Language language, const std::string& image, std::size_t missing);

// The packed logo or the new image did not check out; nothing was written.
std::string packerFaultText(Language language);

// Why putting a logo into image gave result: one of the three texts above for its failure;
// empty when it succeeded.
std::string insertFailureText(Language language, const std::string& image,
                              const bios::InsertResult& result);

// A logo whose first two bytes do not give the 17 columns and the rows of its size.
std::string logoHeaderText(Language language, const std::string& logo, int columns, int rows,
                           std::size_t size, int expectedRows);

// The image holds no intact EPA logo.
std::string noLogoInImageText(Language language, const std::string& image);

// The output named for the new image is the BIOS image itself.
std::string sameImageText(Language language, const std::string& output);

// The output named for the new image is the file of the logo being put in.
std::string sameLogoFileText(Language language, const std::string& output);

// The file dialogs' filter for BIOS images: "BIOS ...|*.bin;*.rom;*.awd|", then all files.
std::string biosFileFilter(Language language);

// An AWBM picture meant for an image whose logo slot holds none: not every BIOS can show one.
std::string awbmSlotText(Language language, const std::string& image);

// The success report: the new image's name, the logo module's packed size before (none when
// it was added) and now, and the bytes left free.
std::string insertedText(Language language, const std::string& output,
                         std::optional<std::uint32_t> oldPacked, std::uint32_t newPacked,
                         std::size_t bytesFree);

} // namespace logowerk
