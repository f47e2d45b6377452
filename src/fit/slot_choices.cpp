/*
 * Chooses an import target by what a slot holds now, testing the full-screen kind first, then a
 * readable AWBM picture, then falling back to an EPA logo.
 */
#include "fit/slot_choices.h"

#include "import/awbm_import.h"

namespace logowerk::fit {

ImportChoices choicesForSlot(bios::SlotKind kind, const std::optional<bios::BiosModule>& module,
                             ImportChoices start) {
    // Null unless the module has an AWBM picture without a fault; it points into module, so it is
    // used only within this call.
    const bios::PictureShape* shape =
        module && module->awbm && module->picture && !module->picture->fault ? &*module->picture
                                                                             : nullptr;
    if (kind == bios::SlotKind::FullScreen) {
        start.target = ImportTarget::Awbm;
        start.fullScreen = true;
        // Another height, say 300, becomes 480, since awbmChoicesProblem accepts just these two.
        start.fullScreenHeight = shape && shape->height == FullScreenShownHeight
                                     ? FullScreenShownHeight
                                     : FullScreenSize.height;
        return start;
    }
    // Must be cleared, because awbmFrameSize ignores awbmWidth and awbmHeight while it is set.
    start.fullScreen = false;
    if (shape) {
        start.target = ImportTarget::Awbm;
        start.awbmWidth = shape->width;
        start.awbmHeight = shape->height;
        start.awbmColors = awbm::colorCount(shape->depth);
        return start;
    }
    start.target = ImportTarget::Logo;
    start.shortLogo = module && module->logo == LogoVariant::Short;
    return start;
}

} // namespace logowerk::fit
