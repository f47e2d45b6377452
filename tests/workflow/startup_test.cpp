// Start-up: settings, the file association, the version, the command-line open, the read-me.

#include "editor/view_geometry.h"
#include "workflow_fixture.h"

namespace logowerk::testing {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Adds nothing to the base fixture and does not call start() in its set-up, so each test can
// prepare settings, files or the view background before it runs start-up itself.
class StartUpTest : public WorkflowTest {};

// With no settings present, start-up must both store its first values and act on them. The writes
// are compared as an ordered list, so an extra, missing or swapped write fails the test.
TEST_F(StartUpTest, FirstRunWritesTheFirstRunValuesInOrderAndSpeaksEnglish) {
    settings.present = false;
    settings.values.clear();
    wf->startUp("");
    EXPECT_EQ(settings.writes,
              (Settings{{"sichern", "1"}, {"sprache", "0"}, {"meldung", "1"}, {"negativ", "0"}}));
    const Controls& c = wf->controls();
    EXPECT_EQ(c.language, Language::English);
    EXPECT_TRUE(c.backupChecked);
    EXPECT_TRUE(c.saveChecked);
    EXPECT_FALSE(c.inversChecked);
    EXPECT_FALSE(c.inversEnabled);
    EXPECT_FALSE(wf->commandLinePending());
    EXPECT_TRUE(dialogs.calls.empty());
}

// Each row gives four stored texts, then the four states they must lead to. A value that is no
// number falls back to its first-run state, but a number other than 0 and 1 does not: "meldung" of
// 2 turns saving off, while an empty "meldung" leaves it on. For "sichern" only zero turns the
// backup off, so 2 keeps it on.
TEST_F(StartUpTest, StoredValuesAreReadAsNumbers) {
    struct Case {
        std::optional<std::string> sichern, sprache, meldung, negativ;
        bool backup;
        Language language;
        bool save, negative;
    };
    // Thirty digits overflow a 64-bit integer, yet the text must count as a number other than 0
    // and 1, not as unreadable. "meldung" shows the difference: saving is off here but on for a
    // missing value.
    const std::string huge = "123456789012345678901234567890";
    const Case cases[] = {
        {"1", "1", "1", "1", true, Language::German, true, true},
        {"0", "0", "0", "0", false, Language::English, false, false},
        {"01", "01", "01", "01", true, Language::German, true, true},
        {"00", "00", "00", "00", false, Language::English, false, false},
        {"2", "2", "2", "2", true, Language::English, false, false}, // other numbers
        {huge, huge, huge, huge, true, Language::English, false, false},
        // missing or not numbers: the first-run state of each value
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, Language::English, true,
         false},
        {" 1", " 1", " 0", " 1", true, Language::English, true, false},
        {"", "ja", "", "x", true, Language::English, true, false},
        {"0", std::nullopt, "0", std::nullopt, false, Language::English, false, false},
    };
    for (const Case& c : cases) {
        // A new store for each row keeps values and recorded writes of earlier rows out of the
        // check.
        MemorySettings store;
        const std::pair<const char*, const std::optional<std::string>*> values[] = {
            {"sichern", &c.sichern},
            {"sprache", &c.sprache},
            {"meldung", &c.meldung},
            {"negativ", &c.negativ}};
        // A missing value is left out of the store altogether, which is a different case from the
        // empty text in the row with "ja".
        for (const auto& [name, value] : values)
            if (*value)
                store.values[name] = **value;
        MainWorkflow w(dialogs, store, association, pictures);
        w.startUp("");
        const std::string label = c.sichern.value_or("-") + "," + c.sprache.value_or("-") + "," +
                                  c.meldung.value_or("-") + "," + c.negativ.value_or("-");
        EXPECT_EQ(w.controls().backupChecked, c.backup) << label;
        EXPECT_EQ(w.controls().language, c.language) << label;
        EXPECT_EQ(w.controls().saveChecked, c.save) << label;
        EXPECT_EQ(w.controls().inversChecked, c.negative) << label;
        // Holds even for the row without any value: single missing values are not filled in on
        // disk, unlike on a first run.
        EXPECT_TRUE(store.writes.empty()) << label;
    }
}

TEST_F(StartUpTest, FailingAssociationStepsShowTheirBoxAndStartUpGoesOn) {
    struct Case {
        // One flag for each association step; every false flag must give one message, in step
        // order, so the third row expects two.
        std::array<bool, 3> succeeds;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{true, true, true}, {}},
        {{false, true, true}, {"Registration-Error ! [.EPA]"}},
        {{true, false, false},
         {"Registration-Error ! [(standard)=EPA]",
          "Registration-Error ! [EPA_auto_file\\shell\\open\\command]"}},
    };
    for (const Case& c : cases) {
        ScriptedDialogs boxes;
        FakeAssociation desktop;
        desktop.succeeds = c.succeeds;
        // German is not the default, so finding it at the end proves that the stored settings were
        // applied despite the failed steps.
        settings.values["sprache"] = "1";
        MainWorkflow w(boxes, settings, desktop, pictures);
        w.startUp("");
        // All three steps are tried in this order, even when an earlier one fails.
        EXPECT_EQ(desktop.written,
                  (std::vector<AssociationStep>{AssociationStep::MimeType,
                                                AssociationStep::DefaultApplication,
                                                AssociationStep::DesktopEntry}));
        std::vector<std::string> texts;
        for (const DialogCall& call : boxes.calls) {
            EXPECT_EQ(call.kind, DialogCall::Message);
            EXPECT_EQ(call.title, "Logowerk");
            EXPECT_EQ(call.icon, MessageIcon::None);
            texts.push_back(call.text);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(w.controls().language, Language::German); // settings still applied
    }
}

TEST_F(StartUpTest, VersionAndTheEmptyDocument) {
    EXPECT_EQ(MainWorkflow::versionText(), "1.50");
    EXPECT_EQ(MainWorkflow::versionLabel(), "Version  1.50");

    // Three different components, so that swapped colour channels would show in the pixel check
    // below.
    wf->setViewBackground({10, 20, 30});
    wf->startUp("");
    EXPECT_EQ(wf->view().size(), drawingAreaSize({LogoVariant::Tall, Grid::Shown}));
    EXPECT_EQ(wf->view().rgb(0, 0), (Rgb{10, 20, 30}));
    EXPECT_TRUE(viewIsBlank());
    // Taking the dirty rectangle also clears it: the first call returns the whole view, the next
    // one nothing.
    const DirtyRect dirty = wf->takeDirtyRect();
    EXPECT_EQ(dirty.width, wf->view().width());
    EXPECT_EQ(dirty.height, wf->view().height());
    EXPECT_TRUE(wf->takeDirtyRect().empty());
    EXPECT_EQ(wf->logoVariant(), LogoVariant::Tall);
    EXPECT_FALSE(wf->logoModified());
    EXPECT_FALSE(wf->rasterOff());
    const Controls& c = wf->controls();
    EXPECT_FALSE(c.sichEpaEnabled || c.epaToBmpEnabled || c.logowerkEnabled || c.inversEnabled);
    EXPECT_TRUE(c.infoEnabled);
    EXPECT_TRUE(c.koordinaten.empty());
    EXPECT_EQ(c.selectedColour, 0);
}

// Start-up only notes the file and its name; the opening itself waits for the first activation.
TEST_F(StartUpTest, QuotedCommandLineOpensAtTheFirstActivationOnly) {
    const std::string file = epaFile("AWARD.EPA");
    wf->startUp("  \"" + file + "\"  ");
    EXPECT_TRUE(wf->commandLinePending());
    EXPECT_EQ(wf->commandLineFile(), file);
    EXPECT_EQ(wf->currentEpaName(), file);
    EXPECT_TRUE(dialogs.calls.empty());

    wf->activated();
    EXPECT_FALSE(wf->commandLinePending());
    EXPECT_EQ(wf->controls().epaNameAnzeige, "AWARD.EPA");
    EXPECT_TRUE(wf->controls().sichEpaEnabled);
    EXPECT_TRUE(wf->controls().epaToBmpEnabled);
    EXPECT_EQ(imageBytes(), readBytes(file));
    EXPECT_EQ(readBytes(path("AWARD.0")), readBytes(file)); // backup, no question, no dialog
    EXPECT_TRUE(dialogs.calls.empty());

    // With the backup removed, a second opening would give itself away by writing it again.
    fs::remove(path("AWARD.0"));
    wf->activated();
    EXPECT_FALSE(fs::exists(path("AWARD.0")));
}

TEST_F(StartUpTest, CommandLineFileIsShownByThePartAfterTheLastSlash) {
    // Colons and backslashes are ordinary characters in a Linux file name, so the first two names
    // must be shown uncut.
    for (const char* name : {"a:b.epa", "C:\\LOGOS\\AWARD.EPA", "plain.epa"}) {
        const std::string file = epaFile(name);
        ScriptedDialogs boxes;
        // The command line is opened once per workflow, so each name needs its own.
        MainWorkflow w(boxes, settings, association, pictures);
        w.startUp("\"" + file + "\"");
        w.activated();
        EXPECT_EQ(w.controls().epaNameAnzeige, name);
        EXPECT_EQ(w.currentEpaName(), file);
    }
}

TEST_F(StartUpTest, CommandLineFilesThatCannotBeOpenedGetTheSizeMessage) {
    struct Case {
        const char* name;
        // 2368 is one byte over the tall logo's 2367, the nearest size that must be refused.
        std::size_t size; // 0: no file at all
        const char* title;
    };
    const Case cases[] = {
        {"long.epa", 2368, "Wrong Filesize - 2368 bytes"},
        {"missing.epa", 0, "Wrong Filesize - 0 bytes"},
    };
    for (const Case& c : cases) {
        if (c.size)
            writeBytes(path(c.name), patternBytes(c.size));
        ScriptedDialogs boxes;
        MainWorkflow w(boxes, settings, association, pictures);
        w.startUp(path(c.name));
        w.activated();
        ASSERT_EQ(boxes.calls.size(), 1u) << c.name;
        EXPECT_EQ(boxes.calls[0].title, c.title);
        EXPECT_EQ(boxes.calls[0].text, "EPA-Filesize must be 1602 or 2367 bytes !");
        EXPECT_EQ(boxes.calls[0].icon, MessageIcon::Information);
        // Start-up had already taken the name over; the failed opening must give it up again.
        EXPECT_TRUE(w.currentEpaName().empty());
        EXPECT_FALSE(w.commandLinePending());
        EXPECT_FALSE(w.controls().sichEpaEnabled);
        EXPECT_EQ(w.controls().epaNameAnzeige, "");
    }
    // A refused file leaves nothing behind: the missing one is not created and the long one gets
    // no backup.
    EXPECT_FALSE(fs::exists(path("missing.epa")));
    EXPECT_FALSE(fs::exists(path("long.0")));
}

TEST_F(StartUpTest, EmptyAfterUnquotingOpensNothing) {
    // The line is not empty until both quotes are removed, so the check for a file must come after
    // unquoting.
    wf->startUp("\"\"");
    EXPECT_FALSE(wf->commandLinePending());
    EXPECT_TRUE(wf->commandLineFile().empty());
    EXPECT_TRUE(wf->currentEpaName().empty());
    wf->activated();
    EXPECT_TRUE(dialogs.calls.empty());
    // No EPA file is named, so opening one asks nothing.
    openEpa(std::nullopt);
    EXPECT_TRUE(dialogs.of(DialogCall::Question).empty());
}

TEST_F(StartUpTest, InfoIsDisabledWhileTheReadmeIsOpen) {
    start();
    wf->infoClicked();
    EXPECT_TRUE(wf->controls().readmeOpen);
    EXPECT_FALSE(wf->controls().infoEnabled);
    wf->readmeClosed();
    EXPECT_FALSE(wf->controls().readmeOpen);
    EXPECT_TRUE(wf->controls().infoEnabled);
    // Opening a second time shows that closing restored the button's function, not just its
    // enabled state.
    wf->infoClicked();
    EXPECT_TRUE(wf->controls().readmeOpen);
}

} // namespace
} // namespace logowerk::testing
