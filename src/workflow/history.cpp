// Undo and redo: the end of a stroke makes a step; going back or forward redraws the logo.

#include "workflow/main_workflow.h"

namespace logowerk {

void MainWorkflow::mouseReleased() {
    document_.commit();
}

void MainWorkflow::undoClicked() {
    if (document_.undo())
        showHistoryStep();
}

void MainWorkflow::redoClicked() {
    if (document_.redo())
        showHistoryStep();
}

void MainWorkflow::showHistoryStep() {
    // A step may have the other height; a picture's steps leave the main view empty.
    clearView();
    if (!document_.holdsPicture())
        drawLogo();
}

} // namespace logowerk
