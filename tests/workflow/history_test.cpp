// The document's history: strokes and conversions as steps, undo and redo, a new history on
// open, and what the save button and the exit question do at each point.

#include "workflow/document.h"
#include "workflow_fixture.h"

namespace logowerk::testing {
namespace {

class HistoryTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
        wf->backupToggled(false);
    }

    // One stroke of the left button from the first cell through the others, then released.
    void stroke(std::initializer_list<CellPos> cells, int colour) {
        wf->colourSelected(colour);
        bool first = true;
        for (const CellPos cell : cells) {
            const double x = 9.0 * cell.column + 3, y = 15.0 * cell.row + 3;
            if (first)
                wf->mousePressed(x, y);
            else
                wf->mouseMoved(x, y, true);
            first = false;
        }
        wf->mouseReleased();
    }
    int attribute(CellPos cell) const {
        return wf->epaImage()[cellAttributeOffset(cell.row * CellsAcross + cell.column)];
    }
    Rgb shown(CellPos cell) const {
        const Point at = cellOrigin(cell, wf->viewOptions().grid);
        return wf->view().rgb(at.x, at.y);
    }
    // A tall logo whose glyph bytes are all 0xFF, so every cell shows its colour; attributes 15.
    std::string solidFile(const std::string& name) {
        Bytes file(2367, 0xFF);
        std::fill(file.begin() + 2, file.begin() + 155, 15);
        writeBytes(path(name), file);
        return path(name);
    }
    // Whether Exit asks the save question now, and with which name; answers No.
    std::optional<std::string> exitQuestion() {
        dialogs.calls.clear();
        dialogs.answers.push_back(Answer::No);
        EXPECT_TRUE(wf->exitClicked());
        const auto questions = dialogs.of(DialogCall::Question);
        if (questions.empty()) {
            dialogs.answers.clear();
            return std::nullopt;
        }
        return questions[0].text;
    }
    std::string asked(const std::string& name) const { return "Save Changes to " + name + " ?"; }
};

TEST_F(HistoryTest, EachStrokeIsOneStepBackAndForth) {
    const std::string file = solidFile("SOLID.EPA");
    openEpa(file);
    EXPECT_FALSE(wf->canUndo());
    EXPECT_FALSE(wf->canRedo());

    stroke({{0, 0}, {0, 1}, {0, 2}}, 4);
    stroke({{0, 1}, {1, 1}}, 9);
    EXPECT_TRUE(wf->canUndo());
    EXPECT_FALSE(wf->canRedo());

    wf->undoClicked(); // the second stroke goes as a whole
    EXPECT_EQ(attribute({0, 1}), 4);
    EXPECT_EQ(attribute({1, 1}), 15);
    EXPECT_EQ(shown({0, 1}), LogoPalette[4]);
    EXPECT_EQ(shown({1, 1}), LogoPalette[15]);
    EXPECT_TRUE(wf->canRedo());

    wf->undoClicked();
    EXPECT_EQ(imageBytes(), readBytes(file));
    EXPECT_EQ(shown({0, 0}), LogoPalette[15]);
    EXPECT_FALSE(wf->canUndo());
    wf->undoClicked(); // nothing left: changes nothing
    EXPECT_EQ(imageBytes(), readBytes(file));

    wf->redoClicked();
    wf->redoClicked();
    EXPECT_EQ(attribute({0, 2}), 4);
    EXPECT_EQ(attribute({0, 1}), 9);
    EXPECT_EQ(attribute({1, 1}), 9);
    EXPECT_EQ(shown({1, 1}), LogoPalette[9]);
    EXPECT_FALSE(wf->canRedo());

    // A new stroke after an undo drops the steps that could have been redone.
    wf->undoClicked();
    stroke({{5, 5}}, 2);
    EXPECT_FALSE(wf->canRedo());
    wf->undoClicked();
    EXPECT_EQ(attribute({5, 5}), 15);
    EXPECT_EQ(attribute({1, 1}), 15);
}

TEST_F(HistoryTest, AStrokeNotYetReleasedIsUndoneWhole) {
    openEpa(solidFile("SOLID.EPA"));
    wf->colourSelected(6);
    wf->mousePressed(3, 3);
    wf->mouseMoved(12, 3, true);
    EXPECT_TRUE(wf->canUndo());
    wf->undoClicked();
    EXPECT_EQ(attribute({0, 0}), 15);
    EXPECT_EQ(attribute({0, 1}), 15);
    wf->redoClicked();
    EXPECT_EQ(attribute({0, 1}), 6);
}

TEST_F(HistoryTest, StrokesThatChangeNothingAreNoStep) {
    const std::string file = solidFile("SOLID.EPA");
    openEpa(file);
    saveAs(file);                 // saved: the button is off
    stroke({{0, 0}, {1, 0}}, 15); // every cell is 15 already
    EXPECT_FALSE(wf->canUndo());
    EXPECT_FALSE(wf->controls().sichEpaEnabled);
    // Painted back to the saved colours: nothing is left to save.
    stroke({{2, 2}}, 3);
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    stroke({{2, 2}}, 15);
    EXPECT_FALSE(wf->controls().sichEpaEnabled);
    EXPECT_EQ(exitQuestion(), std::nullopt);
}

TEST_F(HistoryTest, AConversionIsOneStep) {
    const std::string epa = solidFile("SOLID.EPA");
    const std::string bitmap = bitmapFile("boot.bmp", LogoVariant::Short);
    openEpa(epa);
    stroke({{0, 0}}, 5);
    wf->saveCheckToggled(false);
    convertBitmap(bitmap);
    wf->saveCheckToggled(true);
    const Bytes converted = imageBytes();
    ASSERT_EQ(wf->logoVariant(), LogoVariant::Short);

    // The painted logo is one step back. Loading the bitmap kept the EPA file's name, as
    // the logo differed from its file (it used to forget it); the logo waits to be saved
    // under that name.
    wf->undoClicked();
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Tall);
    EXPECT_EQ(attribute({0, 0}), 5);
    EXPECT_EQ(wf->view().size(), drawingAreaSize({LogoVariant::Tall, Grid::Shown}));
    EXPECT_EQ(shown({0, 0}), LogoPalette[5]);
    EXPECT_FALSE(wf->logoModified());
    EXPECT_EQ(wf->currentEpaName(), epa);
    EXPECT_TRUE(wf->controls().sichEpaEnabled);

    wf->redoClicked();
    EXPECT_EQ(imageBytes(), converted);
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Short);
    EXPECT_EQ(wf->view().size(), drawingAreaSize({LogoVariant::Short, Grid::Shown}));
    EXPECT_EQ(exitQuestion(), asked(path("boot.EPA")));
}

TEST_F(HistoryTest, UndoingAConversionOverTheOpenedFileLeavesNothingToSave) {
    const std::string epa = solidFile("SOLID.EPA");
    openEpa(epa);
    wf->saveCheckToggled(false);
    loadBitmap(bitmapFile("boot.bmp")); // forgets the name unasked
    openEpa(epa);                       // opened again, the bitmap still loaded
    wf->convertClicked();
    ASSERT_TRUE(wf->logoModified());
    wf->undoClicked();
    EXPECT_EQ(imageBytes(), readBytes(epa));
    EXPECT_FALSE(wf->logoModified());
    EXPECT_FALSE(wf->controls().sichEpaEnabled);
    wf->saveCheckToggled(true);
    EXPECT_EQ(exitQuestion(), std::nullopt);
    wf->redoClicked();
    EXPECT_TRUE(wf->logoModified());
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
}

TEST_F(HistoryTest, AConversionWithoutALogoStartsTheHistory) {
    // Clicks on an empty view, at start and after a cancelled open, leave nothing to go back to.
    stroke({{1, 1}}, 2);
    openEpa(std::nullopt);
    stroke({{1, 1}}, 3);
    convertBitmap(bitmapFile("boot.bmp"));
    EXPECT_FALSE(wf->canUndo());
    stroke({{1, 1}}, 2);
    wf->undoClicked();
    EXPECT_FALSE(wf->canUndo());
    EXPECT_TRUE(wf->logoModified());
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
}

TEST_F(HistoryTest, UndoPastASaveAndBack) {
    const std::string epa = solidFile("SOLID.EPA");
    const std::string saved = path("S.EPA");
    openEpa(epa);
    stroke({{0, 0}}, 1);
    saveAs(saved);
    stroke({{1, 1}}, 2);

    struct Point {
        const char* step;
        bool redo;
        bool saveEnabled;
    };
    const Point points[] = {
        {"the saved logo", false, false},
        {"the opened logo, before the save", false, true},
        {"the saved logo again", true, false},
        {"the stroke after the save", true, true},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.step);
        if (p.redo)
            wf->redoClicked();
        else
            wf->undoClicked();
        EXPECT_EQ(wf->controls().sichEpaEnabled, p.saveEnabled);
        EXPECT_FALSE(wf->logoModified());
        EXPECT_EQ(wf->currentEpaName(), saved);
        const auto question = exitQuestion();
        EXPECT_EQ(question, p.saveEnabled ? std::optional(asked(saved)) : std::nullopt);
    }
    // The state before the save can be saved again, and then the file holds it.
    wf->undoClicked();
    wf->undoClicked();
    saveAs(saved);
    EXPECT_EQ(readBytes(saved), readBytes(epa));
    EXPECT_FALSE(wf->controls().sichEpaEnabled);
}

TEST_F(HistoryTest, SavingAShortLogoMakesNoStepOfItsRowCount) {
    convertBitmap(bitmapFile("boot.bmp", LogoVariant::Short));
    stroke({{0, 0}}, 3);
    saveAs(path("S.EPA"));
    ASSERT_EQ(wf->epaImage()[1], 6);
    wf->undoClicked(); // back to the converted logo, not to the row count 9
    EXPECT_EQ(attribute({0, 0}), 15);
    EXPECT_FALSE(wf->canUndo());
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    wf->redoClicked();
    EXPECT_EQ(wf->epaImage()[1], 6);
    EXPECT_FALSE(wf->controls().sichEpaEnabled);
}

TEST_F(HistoryTest, OpeningStartsANewHistory) {
    const std::string first = solidFile("FIRST.EPA");
    const std::string next = epaFile("NEXT.EPA");
    struct Case {
        const char* what;
        std::optional<std::string> chosen;
    };
    // (A cancelled dialog leaves the history as it was: see the unsaved work tests.)
    const Case cases[] = {
        {"another file", next},
        {"a file of the wrong size", path("WRONG.EPA")},
    };
    writeBytes(path("WRONG.EPA"), patternBytes(100));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        wf->backupToggled(false);
        openEpa(first);
        stroke({{0, 0}}, 1);
        wf->undoClicked();
        ASSERT_TRUE(wf->canRedo());
        stroke({{0, 1}}, 2);
        dialogs.answers.push_back(Answer::No);
        openEpa(c.chosen);
        EXPECT_FALSE(wf->canUndo());
        EXPECT_FALSE(wf->canRedo());
        const Bytes now = imageBytes();
        wf->undoClicked();
        wf->redoClicked();
        EXPECT_EQ(imageBytes(), now);
        dialogs.calls.clear();
    }
}

TEST_F(HistoryTest, ALogoMadeElsewhereIsAdoptedAsAConversion) {
    const std::string epa = solidFile("SOLID.EPA");
    openEpa(epa);
    EpaImage made = newEpaImage(LogoVariant::Short);
    made[200] = 0x5A;
    wf->adoptLogo(made, LogoVariant::Short, path("board.v2.bin"));
    EXPECT_EQ(wf->epaImage(), made);
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Short);
    EXPECT_TRUE(wf->logoModified());
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    EXPECT_TRUE(wf->controls().epaToBmpEnabled);
    EXPECT_EQ(wf->view().size(), drawingAreaSize({LogoVariant::Short, Grid::Shown}));
    EXPECT_EQ(wf->currentEpaName(), epa); // as after a conversion, the open file stays named
    wf->undoClicked();
    EXPECT_EQ(imageBytes(), readBytes(epa));
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Tall);
    wf->redoClicked();
    EXPECT_EQ(wf->epaImage(), made);

    // Without a named file the save and the exit question offer the source's name.
    reset();
    wf->adoptLogo(made, LogoVariant::Short, path("board.v2.bin"));
    EXPECT_FALSE(wf->canUndo());
    EXPECT_EQ(exitQuestion(), asked(path("board.EPA")));
    saveAs(std::nullopt);
    EXPECT_EQ(dialogs.of(DialogCall::SaveFile).at(0).request.initialName, path("board.EPA"));
    EXPECT_FALSE(wf->controls().logowerkEnabled); // no bitmap was loaded
}

// A save inside the save question that is cancelled or fails keeps the logo exactly as
// saveable as it was before the click.
TEST_F(HistoryTest, CancelledOrFailedSaveInTheQuestionKeepsTheLogoSaveable) {
    fs::create_directory(path("folder.EPA"));
    const std::string bitmap = bitmapFile("boot.bmp");
    const std::string epa = solidFile("SOLID.EPA");
    const std::optional<std::string> ends[] = {std::nullopt, "*.epa", path("folder.EPA")};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.value_or("cancel"));
        // A converted logo, then Load EPA.
        reset();
        wf->backupToggled(false);
        convertBitmap(bitmap);
        const std::string before = documentState();
        dialogs.calls.clear();
        dialogs.answers.push_back(Answer::Yes);
        dialogs.files.push_back(end);
        wf->loadEpaClicked();
        EXPECT_TRUE(dialogs.of(DialogCall::OpenFile).empty()); // the opening ends
        EXPECT_EQ(documentState(), before);
        stroke({{1, 1}}, 4); // can still be painted
        EXPECT_EQ(attribute({1, 1}), 4);
        EXPECT_EQ(exitQuestion(), asked(path("boot.EPA")));

        // An opened and painted logo, then Load BMP: the bitmap still loads.
        reset();
        wf->backupToggled(false);
        openEpa(epa);
        stroke({{1, 1}}, 4);
        dialogs.answers.push_back(Answer::Yes);
        dialogs.files.push_back(end);
        loadBitmap(std::nullopt);
        EXPECT_TRUE(wf->controls().sichEpaEnabled);
        EXPECT_EQ(wf->currentEpaName(), epa);
        EXPECT_EQ(wf->controls().epaNameAnzeige, "SOLID.EPA");
        EXPECT_EQ(exitQuestion(), asked(epa));
    }
}

// Random strokes, undos, redos and saves against a plain list of the logos seen: the image, the
// undo and redo states, the save button and the file always agree with it.
TEST_F(HistoryTest, RandomGesturesAgreeWithAListOfStates) {
    const std::string file = solidFile("SOLID.EPA");
    openEpa(file);
    std::vector<Bytes> states{imageBytes()};
    std::size_t at = 0;
    Bytes onDisk = states[0];
    bool saveOn = true; // an opened file can be saved
    std::uint32_t random = 12345;
    const auto next = [&](std::uint32_t limit) {
        random = random * 1103515245u + 12345u;
        return (random >> 16) % limit;
    };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::uint32_t gesture = next(6);
        if (gesture < 3) {
            const CellPos cell{static_cast<int>(next(9)), static_cast<int>(next(17))};
            stroke({cell}, static_cast<int>(next(16)));
            if (imageBytes() != states[at]) {
                states.resize(at + 1);
                states.push_back(imageBytes());
                ++at;
                saveOn = states[at] != onDisk;
            }
        } else if (gesture == 3) {
            wf->undoClicked();
            if (at > 0) {
                --at;
                saveOn = states[at] != onDisk;
            }
        } else if (gesture == 4) {
            wf->redoClicked();
            if (at + 1 < states.size()) {
                ++at;
                saveOn = states[at] != onDisk;
            }
        } else if (saveOn) {
            saveAs(file);
            onDisk = states[at];
            saveOn = false;
        }
        ASSERT_EQ(imageBytes(), states[at]);
        EXPECT_EQ(wf->canUndo(), at > 0);
        EXPECT_EQ(wf->canRedo(), at + 1 < states.size());
        EXPECT_EQ(wf->controls().sichEpaEnabled, saveOn);
        EXPECT_EQ(readBytes(file), onDisk);
    }
}

TEST(DocumentHistory, KeepsTheNewestStepsWithinItsLimit) {
    Document document;
    document.open(Bytes(2367, 0), LogoVariant::Tall, "/logos/A.EPA");
    const std::size_t strokes = Document::MaxSteps + 5;
    for (std::size_t n = 1; n <= strokes; ++n) {
        // Cells 0 and 1, the attributes at offsets 2 and 3.
        document.paintCell({0, 0}, static_cast<std::uint8_t>(n % 200 + 1));
        document.paintCell({0, 1}, static_cast<std::uint8_t>(n / 200));
        ASSERT_TRUE(document.commit());
    }
    std::size_t undone = 0;
    while (document.undo())
        ++undone;
    EXPECT_EQ(undone, Document::MaxSteps - 1);
    // The oldest kept step is the stroke that follows the ones dropped.
    const std::size_t oldest = strokes - (Document::MaxSteps - 1);
    EXPECT_EQ(document.image()[2], oldest % 200 + 1);
    EXPECT_EQ(document.image()[3], oldest / 200);
    EXPECT_FALSE(document.isClean()); // the opened state itself was dropped
}

} // namespace
} // namespace logowerk::testing
