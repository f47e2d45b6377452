#pragma once
// A workflow with scripted ports and a fresh folder for its files.

#include "bitmap/bmp_format.h"
#include "temp_folder.h"
#include "workflow/main_workflow.h"
#include "workflow_fakes.h"

#include <memory>
#include <sstream>

namespace logowerk::testing {

class WorkflowTest : public TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        settings.values = {{"sichern", "1"}, {"sprache", "0"}, {"meldung", "1"}, {"negativ", "0"}};
    }
    void TearDown() override {
        checkScriptUsed();
        TempFolder::TearDown();
    }
    void checkScriptUsed() {
        EXPECT_TRUE(dialogs.files.empty()) << "a file dialog that was expected did not appear";
        EXPECT_TRUE(dialogs.answers.empty()) << "a question that was expected was not asked";
    }

    // Starts up English with the given command line and forgets the start-up's calls.
    void start(const std::string& commandLine = "") {
        wf->startUp(commandLine);
        wf->activated();
        dialogs.calls.clear();
        settings.writes.clear();
    }

    // A new program run on the same folder, for the next case of a table.
    void reset() {
        checkScriptUsed();
        dialogs = ScriptedDialogs{};
        wf = std::make_unique<MainWorkflow>(dialogs, settings, association, pictures);
        start();
    }

    // An EPA file of the variant's size with a byte pattern; its path.
    std::string epaFile(const std::string& name, LogoVariant variant = LogoVariant::Tall,
                        unsigned seed = 1) {
        writeBytes(path(name), patternBytes(cellGrid(variant).fileSize, seed));
        return path(name);
    }

    // A bitmap of the variant whose pixel rows hold a pattern; its path.
    std::string bitmapFile(const std::string& name, LogoVariant variant = LogoVariant::Tall,
                           std::uint8_t fill = 0) {
        const CellGrid& grid = cellGrid(variant);
        PixelRows rows = patternBytes(static_cast<std::size_t>(grid.pictureHeight * BmpRowBytes));
        if (fill != 0)
            std::fill(rows.begin(), rows.end(), fill);
        writeBytes(path(name), bitmapFileBytes(rows, variant));
        return path(name);
    }

    void openEpa(const std::optional<std::string>& chosen) {
        dialogs.files.push_back(chosen);
        wf->loadEpaClicked();
    }
    void loadBitmap(const std::optional<std::string>& chosen) {
        dialogs.files.push_back(chosen);
        wf->loadBitmapClicked();
    }
    void convertBitmap(const std::string& bitmap) {
        loadBitmap(bitmap);
        wf->convertClicked();
    }
    void saveAs(const std::optional<std::string>& chosen) {
        dialogs.files.push_back(chosen);
        wf->saveEpaClicked();
    }

    Bytes imageBytes(std::size_t count = EpaImageSize) const {
        return Bytes(wf->epaImage().begin(), wf->epaImage().begin() + static_cast<long>(count));
    }
    bool viewIsBlank() const {
        const std::uint32_t background = packRgb(wf->viewBackground());
        for (int y = 0; y < wf->view().height(); ++y)
            for (int x = 0; x < wf->view().width(); ++x)
                if (wf->view().pixel(x, y) != background)
                    return false;
        return true;
    }

    // The error boxes shown so far.
    std::vector<DialogCall> errors() const {
        std::vector<DialogCall> found;
        for (const auto& call : dialogs.of(DialogCall::Message))
            if (call.icon == MessageIcon::Error)
                found.push_back(call);
        return found;
    }

    // The document state the user sees, as one comparable text.
    std::string documentState() const {
        const Controls& c = wf->controls();
        std::ostringstream out;
        out << "epa=" << wf->currentEpaName() << " bmp=" << wf->currentBmpName()
            << " modified=" << wf->logoModified() << " save=" << c.sichEpaEnabled
            << " toBmp=" << c.epaToBmpEnabled << " convert=" << c.logowerkEnabled
            << " invers=" << c.inversEnabled << " epaLabel=" << c.epaNameAnzeige
            << " bmpLabel=" << c.bmpNameAnzeige << " preview=" << c.previewFile
            << " variant=" << static_cast<int>(wf->logoVariant());
        return out.str();
    }

    ScriptedDialogs dialogs;
    MemorySettings settings;
    FakeAssociation association;
    FakePictures pictures;
    std::unique_ptr<MainWorkflow> wf =
        std::make_unique<MainWorkflow>(dialogs, settings, association, pictures);
};

} // namespace logowerk::testing
