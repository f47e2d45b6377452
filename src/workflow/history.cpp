// Undo and redo: the end of a stroke makes a step; going back or forward redraws the logo.

#include "workflow/main_workflow.h"

namespace logowerk {

void MainWorkflow::mouseReleased() {
    // Painted back to the file as it was opened or saved: nothing is left to save.
    if (document_.commit() && document_.isClean())
        controls_.sichEpaEnabled = false;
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
    // A step may have the other height; a state equal to the file on disk has nothing to save.
    controls_.sichEpaEnabled = document_.hasLogo() && !document_.isClean();
    clearView();
    drawLogo();
}

} // namespace logowerk
