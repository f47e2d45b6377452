// Converting the loaded bitmap into a logo (Logowerk), and taking a logo made elsewhere.

#include "bitmap/conversion.h"
#include "workflow/main_workflow.h"

namespace logowerk {

void MainWorkflow::convertClicked() {
    if (!controls_.logowerkEnabled)
        return;
    document_.nameSource.clear();
    takeNewLogo(bitmapToLogo(bmpImage_, bmpVariant_, controls_.inversChecked), bmpVariant_);
    controls_.inversEnabled = false;
    controls_.logowerkEnabled = false;
}

void MainWorkflow::adoptLogo(const EpaImage& image, LogoVariant variant,
                             const std::string& sourcePath) {
    document_.nameSource = sourcePath;
    takeNewLogo(image, variant);
}

void MainWorkflow::takeNewLogo(const EpaImage& image, LogoVariant variant) {
    // A logo already shown is one step back; without one the new logo starts the history,
    // as there is nothing to go back to.
    const bool replacing = document_.hasHistory();
    if (replacing)
        document_.commit();
    document_.logo = {image, variant, true};
    if (replacing)
        document_.commit();
    else
        document_.startHistory(false);
    controls_.epaToBmpEnabled = true;
    controls_.sichEpaEnabled = true;
    clearView();
    drawLogo();
}

} // namespace logowerk
