// Converting the loaded bitmap into a logo (Logowerk), and taking a logo made elsewhere.

#include "bitmap/conversion.h"
#include "workflow/main_workflow.h"

namespace logowerk {

void MainWorkflow::convertClicked() {
    if (!controls_.logowerkEnabled)
        return;
    // An edited picture has no step to go back to once a logo takes its place: it is asked
    // about first, as before any other file replaces it.
    if (document_.holdsPicture() && !goesOn(askBeforeReplacing()))
        return;
    document_.adopt(bitmapToLogo(bmpImage_, bmpVariant_, controls_.inversChecked), bmpVariant_, {});
    showNewLogo();
    controls_.inversEnabled = false;
    controls_.logowerkEnabled = false;
}

void MainWorkflow::adoptLogo(const EpaImage& image, LogoVariant variant,
                             const std::string& sourcePath) {
    document_.adopt(image, variant, sourcePath);
    showNewLogo();
}

void MainWorkflow::showNewLogo() {
    controls_.epaToBmpEnabled = true;
    clearView();
    drawLogo();
}

} // namespace logowerk
