// The BIOS menu: a logo taken from a BIOS image, and the logo put into a copy of one.

#include "bios/bios_modules.h"
#include "bios/chain_insert.h"
#include "io/file_io.h"
#include "workflow/bios_messages.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

namespace logowerk {
namespace {

// The name offered for the new image: "-logo" before the extension of the file's own name.
std::string withLogoSuffix(const std::string& path) {
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= io::fileNameStart(path))
        return path + "-logo";
    return path.substr(0, dot) + "-logo" + path.substr(dot);
}

// The first EPA logo of the BIOS image at path: its variant is empty when there is none (or
// the file is larger than any BIOS image), error set when the file cannot be read.
struct BiosLogo {
    io::IoError error;
    std::optional<LogoVariant> variant;
    EpaImage image{};
};

BiosLogo biosLogo(const std::string& path) {
    BiosLogo found;
    const auto read = io::readFile(path, bios::MaxImageSize + 1);
    found.error = read.error;
    if (read.error || read.bytes.size() > bios::MaxImageSize)
        return found;
    const auto modules = bios::readModules(read.bytes);
    const auto logos = bios::logoModules(modules);
    if (!logos.empty()) {
        found.variant = logos.front()->logo;
        refillEpaImage(found.image, bios::unpackLogo(read.bytes, *logos.front()));
    }
    return found;
}

} // namespace

void MainWorkflow::logoFromBiosClicked() {
    // The save question first, as before an import; a save cancelled or failed stops here.
    if (!goesOn(askBeforeReplacing()))
        return;
    const Language language = controls_.language;
    const auto chosen =
        dialogs_.openFile({biosFileFilter(language), 2, std::string(),
                           fileDialogTitle(language, FileDialogPurpose::ChooseBiosImage)});
    if (!namesAFile(chosen))
        return;
    const BiosLogo found = biosLogo(*chosen);
    if (found.error)
        showError(readFailedText(language, *chosen, found.error));
    else if (!found.variant)
        showError(noLogoInImageText(language, *chosen));
    else
        adoptLogo(found.image, *found.variant, *chosen);
}

bool MainWorkflow::biosImageDropped(const std::string& path) {
    const BiosLogo found = biosLogo(path);
    if (!found.variant)
        return false;
    if (goesOn(askBeforeReplacing()))
        adoptLogo(found.image, *found.variant, path);
    return true;
}

void MainWorkflow::putLogoIntoBiosClicked() {
    if (!canPutLogoIntoBios())
        return;
    const Language language = controls_.language;
    EpaImage written = document_.image();
    const auto logo = epaFileBytes(written, document_.variant());
    if (!bios::layoutMatchesSize(logo)) {
        const std::string& named = document_.epaName();
        showError(logoHeaderText(language, named.empty() ? document_.defaultEpaName() : named,
                                 logo[0], logo[1], logo.size(),
                                 cellGrid(document_.variant()).cellsDown));
        return;
    }

    const auto image =
        dialogs_.openFile({biosFileFilter(language), 2, std::string(),
                           fileDialogTitle(language, FileDialogPurpose::ChooseBiosImage)});
    if (!namesAFile(image))
        return;
    const auto read = io::readFile(*image, bios::MaxImageSize + 1);
    if (read.error) {
        showError(readFailedText(language, *image, read.error));
        return;
    }
    if (read.bytes.size() > bios::MaxImageSize) {
        showError(imageTooLargeText(language, *image));
        return;
    }
    const auto result = bios::insertModule(read.bytes, {logo});
    if (!result.ok()) {
        showError(insertFailureText(language, *image, result));
        return;
    }

    const auto output =
        dialogs_.saveFile({biosFileFilter(language), 2, withLogoSuffix(*image),
                           fileDialogTitle(language, FileDialogPurpose::SaveNewBiosImage)});
    if (!namesAFile(output))
        return;
    if (io::sameFile(*output, *image)) {
        showError(sameImageText(language, *output));
        return;
    }
    // The save dialog replaces without asking: the logo's own file is never the one replaced.
    if (!document_.epaName().empty() && io::sameFile(*output, document_.epaName())) {
        showError(sameLogoFileText(language, *output));
        return;
    }
    if (const io::IoError error = io::writeFileAtomically(*output, result.image)) {
        showError(saveFailedText(language, *output, error));
        return;
    }
    dialogs_.message(
        MessageTitle,
        insertedText(language, *output, result.oldPacked, result.newPacked, result.bytesFree),
        MessageIcon::Information);
}

} // namespace logowerk
