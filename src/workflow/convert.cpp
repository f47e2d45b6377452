// Converting the loaded bitmap into a logo (Logowerk).

#include "bitmap/conversion.h"
#include "workflow/main_workflow.h"

namespace logowerk {

void MainWorkflow::convertClicked() {
    if (!controls_.logowerkEnabled)
        return;
    logoModified_ = true;
    epaImage_ = bitmapToLogo(bmpImage_, logoVariant_, controls_.inversChecked);
    controls_.inversEnabled = false;
    controls_.logowerkEnabled = false;
    controls_.epaToBmpEnabled = true;
    controls_.sichEpaEnabled = true;
    clearView();
    drawLogo();
}

} // namespace logowerk
