// The main window as it stands after start-up: every control at its place and size, its
// look and first state, and the texts of both languages.

#include "app/main_window_layout.h"
#include "app/shell/window_layout.h"
#include "app/swatch_button.h"
#include "editor/palette.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <set>

namespace apptest {
namespace {

// Brings the window up once in SetUp(), so each test body begins with a started window and the
// fixture's `window`, `workflow` and `control()` ready. The base SetUp() has to run before
// start(). A test that needs other stored settings can't derive from this class, because start()
// has already run by the time its own SetUp() gets control back; GermanStartTest therefore derives
// from WindowFixture directly.
class MainWindowTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
    }
};

// Converts twips to pixels at 15 twips per pixel, with integer division that drops any remainder.
// A width of 252 twips gives 252 / 15 = 16 pixels, not 16.8 or 17, so expected sizes must go
// through this truncation too.
QRect pixels(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

TEST_F(MainWindowTest, EveryControlSitsAtItsPlaceWithItsSize) {
    for (const ControlPlace& p : ControlPlaces) {
        const std::string name(p.name);
        const QWidget* widget = control(name.c_str());
        // Stops the test at a missing control, since the lines below dereference the pointer.
        ASSERT_NE(widget, nullptr) << name;
        // Labels sized to their text keep their left and top edges.
        if (p.width == 0)
            EXPECT_EQ(widget->pos(), QPoint(p.left / 15, p.top / 15)) << name;
        else
            EXPECT_EQ(widget->geometry(), pixels(p.left, p.top, p.width, p.height)) << name;
    }
    // The sixteen colour buttons stand in two rows of eight. Button 9 is column 1 of the second
    // row: left 120 + 240 * 1 = 360 twips = 24 pixels, top 960 / 15 = 64. The pitch of 240 twips
    // is 16 pixels and the truncated width is 16 as well, so neighbours in a row touch without
    // overlapping.
    for (int i = 0; i < 16; ++i) {
        const std::string name = "Option1_" + std::to_string(i);
        const QWidget* option = control(name.c_str());
        ASSERT_NE(option, nullptr);
        // A child's geometry is relative to its parent, so the coordinates below mean something
        // only once the parent is known to be Farbauswahl.
        EXPECT_EQ(option->parentWidget(), control("Farbauswahl")) << name;
        EXPECT_EQ(option->geometry(), pixels(120 + 240 * (i % 8), i < 8 ? 600 : 960, 252, 252))
            << name;
    }
    EXPECT_EQ(control("FarbAuswahlBalken")->parentWidget(), control("Farbauswahl"));
    const auto* version = control<QLabel>("Label1");
    // The label is exactly as large as its text needs; a changed text or font that isn't followed
    // by a new size shows up here.
    EXPECT_EQ(version->size(), version->sizeHint());
}

TEST_F(MainWindowTest, WindowIsFixedCentredAndOpensItsMenuBarWithAbout) {
    EXPECT_EQ(window->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Logowerk"));
    EXPECT_EQ(window->centralWidget()->size(), QSize(602, 389)); // 9030 x 5835 twips
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

    const QList<QAction*> menu = window->menuBar()->actions();
    // Guards the index 0 used below; an empty menu bar ends the test here.
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu[0]->text(), QStringLiteral("&About"));
    EXPECT_EQ(menu[0]->menu(), nullptr); // an item of the bar itself, no menu to open
    EXPECT_EQ(menu[0]->objectName(), QStringLiteral("about"));

    const QPoint offset =
        window->geometry().center() - window->screen()->availableGeometry().center();
    // QRect::center() rounds to a whole pixel: a window 602 wide has its middle between pixels 300
    // and 301. One pixel of difference in one direction is therefore allowed, but not one in both,
    // as the Manhattan length adds them up to 2.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
}

TEST_F(MainWindowTest, ControlsHaveTheirLookAndFirstState) {
    // The names in this set must be bold and the other buttons in the loop must not be: comparing
    // with count() == 1 checks both cases in one expectation.
    const std::set<std::string> bold = {"Ende_Command", "EpaToBmp", "Logowerk", "Info"};
    for (const char* name : {"Ende_Command", "LadeEpa_Command", "SichEpa_Command", "EpaToBmp",
                             "Logowerk", "LadeBmp_Command", "Info"})
        EXPECT_EQ(control(name)->font().bold(), bold.count(name) == 1) << name;

    const auto* readout = control<QLabel>("Koordinaten");
    // The read-out's columns line up: each character it shows has the same advance.
    const QFontMetricsF readoutMetrics(readout->font());
    const QString readoutCharacters = QStringLiteral("Pixel  x: y:Koord.Offset-0123456789");
    // Compares each character's advance with that of the digit 0, which fails for a proportional
    // font. QFontInfo names the font that was really found, not the one asked for, so the message
    // shows when a substitute is the cause.
    for (const QChar c : readoutCharacters)
        EXPECT_EQ(readoutMetrics.horizontalAdvance(c), readoutMetrics.horizontalAdvance(u'0'))
            << "'" << QString(c).toStdString() << "' in "
            << QFontInfo(readout->font()).family().toStdString();
    EXPECT_DOUBLE_EQ(readout->font().pointSizeF(), 8.25);
    EXPECT_EQ(readout->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(readout->text().isEmpty());

    const auto* version = control<QLabel>("Label1");
    EXPECT_EQ(version->text(), QStringLiteral("Version  1.50"));
    EXPECT_TRUE(version->font().bold());
    EXPECT_DOUBLE_EQ(version->font().pointSizeF(), 9.75);

    const auto* link = control<QLabel>("lblHyperlink");
    EXPECT_EQ(link->text(), Home);
    EXPECT_TRUE(link->toolTip().isEmpty());

    for (const char* name : {"Farbauswahl", "EpaNameAnzeige"}) {
        const QWidget* widget = control(name);
        // A palette colour alone doesn't prove that the background is painted: a plain child
        // widget leaves its background to the parent unless autoFillBackground is set. Both are
        // checked for that reason.
        EXPECT_TRUE(widget->autoFillBackground()) << name;
        EXPECT_EQ(widget->palette().color(QPalette::Window), menuColour()) << name;
    }
    EXPECT_FALSE(control("PicBild")->isVisible());
    EXPECT_FALSE(control<QLabel>("Picture2")->pixmap().isNull());

    // Palette buttons in their colours, black chosen; the colour bar is a disabled display.
    for (int i = 0; i < 16; ++i) {
        const std::string name = "Option1_" + std::to_string(i);
        const auto* option = control<SwatchButton>(name.c_str());
        const Rgb expected = LogoPalette[static_cast<std::size_t>(i)];
        EXPECT_EQ(option->colour(), QColor(expected.red, expected.green, expected.blue)) << name;
        // True for index 0 and false for the other fifteen, so this also shows that no second
        // colour is selected.
        EXPECT_EQ(option->isChecked(), i == 0) << name;
    }
    const auto* bar = control<SwatchButton>("FarbAuswahlBalken");
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(bar->colour(), QColor(Qt::black));

    // Check boxes with their box right of the text, in the first-run states.
    const struct {
        const char* name;
        bool enabled, checked;
    } boxes[] = {{"Backup", true, true},
                 {"InversCheck", false, false},
                 {"SaveCheck", true, true},
                 {"ShowRaster", true, true}};
    for (const auto& box : boxes) {
        const auto* check = control<QCheckBox>(box.name);
        EXPECT_EQ(check->layoutDirection(), Qt::RightToLeft) << box.name;
        EXPECT_EQ(check->isEnabled(), box.enabled) << box.name;
        EXPECT_EQ(check->isChecked(), box.checked) << box.name;
    }
    const struct {
        const char* name;
        bool enabled;
    } buttons[] = {{"Ende_Command", true}, {"LadeEpa_Command", true}, {"SichEpa_Command", false},
                   {"EpaToBmp", false},    {"Logowerk", false},       {"LadeBmp_Command", true},
                   {"Info", true},         {"Deutsch", true},         {"American", true}};
    for (const auto& button : buttons)
        EXPECT_EQ(control(button.name)->isEnabled(), button.enabled) << button.name;

    // The first run comes up in English.
    EXPECT_TRUE(control<QToolButton>("American")->isChecked());
    EXPECT_FALSE(control<QToolButton>("Deutsch")->isChecked());
    for (const char* name : {"Deutsch", "American"})
        EXPECT_FALSE(control<QToolButton>(name)->icon().isNull()) << name;
}

TEST_F(MainWindowTest, TheChosenLanguageButtonStaysPressedInAndTheOtherRaised) {
    // The window starts in English, so the first round clicks the language already chosen, which
    // must stay pressed in. The next two rounds switch to German and back, so each button is seen
    // in both states.
    for (const bool german : {false, true, false}) {
        clickButton(german ? "Deutsch" : "American");
        auto* chosen = control<QToolButton>(german ? "Deutsch" : "American");
        auto* other = control<QToolButton>(german ? "American" : "Deutsch");
        ASSERT_TRUE(chosen->isChecked());
        ASSERT_FALSE(other->isChecked());
        const QPalette& colours = chosen->palette();
        // These colours come from the chosen button's palette but are also compared with the other
        // button's pixels, which requires both buttons to have the same palette.
        const QRgb light = colours.color(QPalette::Light).rgb();
        const QRgb shadow = colours.color(QPalette::Shadow).rgb();
        const QRgb face = colours.color(QPalette::Button).rgb();
        // The RGB32 format gives opaque pixel values, which can be compared directly with the
        // opaque values of QColor::rgb().
        const QImage pressed = chosen->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage raised = other->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The last column and row are taken from the image, not from the widget, because a grab is
        // measured in device pixels and is larger than the widget on a screen with a higher ratio.
        const int w = pressed.width() - 1;
        const int h = pressed.height() - 1;
        // Pressed in: dark above and left, light below and right; raised the other way round.
        EXPECT_EQ(pressed.pixel(0, 0), shadow) << german;
        EXPECT_EQ(pressed.pixel(w, h), light) << german;
        EXPECT_EQ(raised.pixel(0, 0), light) << german;
        EXPECT_EQ(raised.pixel(w, h), shadow) << german;
        // The chosen one's face, above its picture, has the dither of a latched button; the
        // other's is plain.
        EXPECT_NE(pressed.pixel(2, 2), pressed.pixel(3, 2)) << german;
        // Each of the two neighbouring pixels must be light or face colour, and the check above
        // says they differ, so one is light and the other face: the two colours of the dither.
        for (const int x : {2, 3}) {
            EXPECT_TRUE(pressed.pixel(x, 2) == light || pressed.pixel(x, 2) == face);
            EXPECT_EQ(raised.pixel(x, 2), face) << german;
        }
    }
}

// Selects what a table row is compared with: Caption reads the text of a button, Tooltip the tool
// tip, which any widget has.
enum class Property { Caption, Tooltip };

// One text of one control in both languages. The strings are UTF-8, as some hold umlauts or ß, and
// must be read with QString::fromUtf8(). A control with a caption and a tool tip has two rows.
struct TextRow {
    const char* name;
    Property property;
    const char* german;
    const char* english;
};

// The rows are checked independently, so their order doesn't matter. A Caption row must name a
// QAbstractButton, because expectColumn() uses the result of the cast without testing it. The
// ampersand is part of the expected text and marks the access key.
constexpr TextRow LanguageTable[] = {
    {"Ende_Command", Property::Caption, "&Ende", "&Exit"},
    {"LadeEpa_Command", Property::Caption, "EPA &Laden", "&Load EPA"},
    {"SichEpa_Command", Property::Caption, "EPA &Sichern", "&Save EPA"},
    {"LadeBmp_Command", Property::Caption, "BMP La&den", "Loa&d BMP"},
    {"SaveCheck", Property::Caption, "&Meldungen", "&Messages"},
    {"InversCheck", Property::Caption, "&Negativ", "&Negative"},
    {"ShowRaster", Property::Caption, "&Raster", "&Grid"},
    {"Farbauswahl", Property::Tooltip, "Vordergrundfarbe", "foregroundcolor"},
    {"Logowerk", Property::Tooltip, "Erstellt EPA aus BMP", "Create EPA from BMP"},
    {"EpaToBmp", Property::Tooltip, "Erstellt BMP aus EPA", "Create BMP from EPA"},
    {"LadeEpa_Command", Property::Tooltip, "Lade EPA zum Bearbeiten", "Load EPA to edit"},
    {"LadeBmp_Command", Property::Tooltip, "Lade Bitmap zum Umwandeln", "Load Bitmap to convert"},
    {"SichEpa_Command", Property::Tooltip, "Sichere EPA", "Save EPA"},
    {"Ende_Command", Property::Tooltip, "Beendet Logowerk", "Close Logowerk"},
    {"Info", Property::Tooltip, "Lies mich !", "Read me !"},
    {"Backup", Property::Tooltip,
     "Erstellt EPA-Backup [Dateiname].[fortlaufende Zahl als Dateierweiterung]",
     "Create EPA-Backup [filename].[continuoused number as file-extension]"},
    {"SaveCheck", Property::Tooltip, "Ein-/Ausblenden der Meldungen zum Sichern der EPAs",
     "Show/hide messages to save EPAs"},
    {"InversCheck", Property::Tooltip,
     "Vertauscht die Farben (schwarz/weiß) beim Umwandeln von BMP nach EPA",
     "Revers the colors (black/white) during conversion from BMP to EPA image"},
    {"ShowRaster", Property::Tooltip, "Raster ein-/ausblenden", "Show/hide grid"},
    // Texts that are the same in both languages.
    {"EpaToBmp", Property::Caption, "EP&AtoBMP", "EP&AtoBMP"},
    {"Logowerk", Property::Caption, "&Logowerk", "&Logowerk"},
    {"Info", Property::Caption, "&Info", "&Info"},
    {"Backup", Property::Caption, "E&PA Backup", "E&PA Backup"},
    {"Deutsch", Property::Tooltip, "deutsch", "deutsch"},
    {"American", Property::Tooltip, "english", "english"},
};

class LanguageTest : public MainWindowTest {
  protected:
    // Compares the whole window with one language and changes nothing itself; the caller switches
    // first. The ASSERT in the loop leaves just this function, so after a missing control the
    // calling test goes on with its next step.
    void expectColumn(Language language) {
        const bool german = language == Language::German;
        const char* which = german ? "German" : "English";
        for (const TextRow& row : LanguageTable) {
            const QWidget* widget = control(row.name);
            ASSERT_NE(widget, nullptr);
            const QString expected = QString::fromUtf8(german ? row.german : row.english);
            if (row.property == Property::Caption)
                EXPECT_EQ(qobject_cast<const QAbstractButton*>(widget)->text(), expected)
                    << which << " caption of " << row.name;
            else
                EXPECT_EQ(widget->toolTip(), expected) << which << " tooltip of " << row.name;
        }
        // The sixteen colour buttons share the tool tip of their group, so they are checked in a
        // loop instead of taking a table row each.
        const QString colourTip =
            QString::fromUtf8(german ? "Vordergrundfarbe" : "foregroundcolor");
        for (int i = 0; i < 16; ++i) {
            const std::string name = "Option1_" + std::to_string(i);
            EXPECT_EQ(control(name.c_str())->toolTip(), colourTip) << which << " " << name;
        }
        const QString bannerTip = QString::fromUtf8(german ? "Besuchen Sie die Logowerk-Homepage: "
                                                           : "Visit the homepage of Logowerk: ") +
                                  Home;
        EXPECT_EQ(control("Picture2")->toolTip(), bannerTip) << which;
        EXPECT_EQ(control<QToolButton>("Deutsch")->isChecked(), german);
        EXPECT_EQ(control<QToolButton>("American")->isChecked(), !german);
        // The workflow's own state must agree with the buttons, not just the texts on the screen.
        EXPECT_EQ(workflow->controls().language, language);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Logowerk"));
        EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("Version  1.50"));
    }
};

// The sequence goes to German twice with English between, so a text that changes just once, or
// doesn't change back, is found. The German column in the second round must be as complete as in
// the first.
TEST_F(LanguageTest, EachButtonAppliesItsWholeColumnAndBackAgain) {
    expectColumn(Language::English);
    clickButton("Deutsch");
    expectColumn(Language::German);
    clickButton("American");
    expectColumn(Language::English);
    clickButton("Deutsch");
    expectColumn(Language::German);
    // Clicking the selected language again keeps it.
    clickButton("Deutsch");
    expectColumn(Language::German);
}

// The texts of the Yes and No buttons of a question box made now.
std::string yesAndNo() {
    // The box is never shown, so nothing waits for a user. Both buttons are requested here, which
    // makes the button() pointers below non-null.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Logowerk"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text().toStdString() + " " +
           box.button(QMessageBox::No)->text().toStdString();
}

TEST_F(LanguageTest, QtsOwnButtonsFollowTheLanguage) {
    // Qt takes the German texts of its standard buttons from this file. Without it the checks
    // below would fail with English texts and no hint of the cause, so the test stops here with a
    // message.
    ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                  QStringLiteral("/qtbase_de.qm")))
        << "Qt's translations are missing (Debian: qt6-translations-l10n)";
    EXPECT_EQ(yesAndNo(), "&Yes &No");
    clickButton("Deutsch");
    EXPECT_EQ(yesAndNo(), "&Ja &Nein");
    // Going back to English shows that the German translation is taken out again, and the second
    // switch to German that it can be put in once more.
    clickButton("American");
    EXPECT_EQ(yesAndNo(), "&Yes &No");
    clickButton("Deutsch");
    EXPECT_EQ(yesAndNo(), "&Ja &Nein");
    // The file dialog's labels too.
    QFileDialog dialog;
    // A native dialog would have no Qt label to look up, so the lookup below depends on Qt's own
    // dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "Datei&name:");
    // The window taken down takes Qt's German with it.
    window.reset();
    // The QApplication outlives the window, so a translation left installed would carry over into
    // the tests that run after this one.
    EXPECT_EQ(yesAndNo(), "&Yes &No");
}

// Starts the window with German already stored in the settings, so no language button is clicked
// on the way there.
class GermanStartTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Has to stand between the two calls: the value must be in the settings before start()
        // brings up the window that reads it.
        memorySettings.values["sprache"] = "1";
        start();
    }
};

TEST_F(GermanStartTest, QtsOwnButtonsAreGermanFromTheStart) {
    EXPECT_EQ(yesAndNo(), "&Ja &Nein");
    // The translation installed at start-up must be removable by the button, just like one that a
    // click installed.
    clickButton("American");
    EXPECT_EQ(yesAndNo(), "&Yes &No");
}

TEST_F(LanguageTest, AccessKeysFollowTheCaptions) {
    activate();
    // The key presses below go to the focus widget, so without one there is nothing to send them
    // to.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // An access key clicks its control the way a mouse click would, after a short press.
    const auto press = [](Qt::Key key) {
        // The focus widget is looked up at each press and not kept, since a click on a language
        // button in between can move the focus.
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    };
    auto* grid = control<QCheckBox>("ShowRaster");
    // "&Grid" in English, "&Raster" in German.
    press(Qt::Key_G);
    // The box changes only when the short press ends, which needs the event loop to run; an
    // immediate check would still see the old state.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !grid->isChecked(); }));
    EXPECT_TRUE(workflow->rasterOff());
    clickButton("Deutsch");
    // No German caption in LanguageTable has G as its key, so this press is expected to leave the
    // box alone, and Alt+R is the one that checks it again.
    press(Qt::Key_G);
    press(Qt::Key_R);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->isChecked(); }));
    EXPECT_FALSE(workflow->rasterOff());

    // "BMP La&den": Alt+D opens the bitmap dialog.
    dialogs.files.push_back(std::nullopt);
    // D is the key of this button in both languages, "Loa&d BMP" and "BMP La&den"; just its place
    // in the caption differs.
    press(Qt::Key_D);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.of(DialogCall::OpenFile).empty(); }));
    const auto opened = dialogs.of(DialogCall::OpenFile);
    // One press must open one dialog; the check also guards the index below.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].request.initialName, "*.bmp");
}

} // namespace
} // namespace apptest
