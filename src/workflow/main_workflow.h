#pragma once
// The main window's state and every action on it, without a toolkit. The Qt window forwards
// each widget event to one function here and then shows state() in its widgets.

#include "bitmap/bmp_format.h"
#include "editor/render.h"
#include "io/file_io.h"
#include "logo/epa_image.h"
#include "workflow/document.h"
#include "workflow/language.h"
#include "workflow/large_view.h"
#include "workflow/picture_for_slot.h"
#include "workflow/picture_import.h"
#include "workflow/ports.h"
#include "workflow/settings_values.h"

#include <optional>
#include <string>

namespace logowerk {

// What the controls show; the window copies this into its widgets after every event.
struct Controls {
    // enabled states
    bool sichEpaEnabled = false;  // SichEpa_Command: follows the document's canSave()
    bool epaToBmpEnabled = false; // EpaToBmp: never while the document holds no logo
    bool logowerkEnabled = false; // Logowerk (bitmap to logo)
    bool inversEnabled = false;   // InversCheck
    bool infoEnabled = true;      // Info
    // check-box values
    bool backupChecked = BackupSetting.firstRun;   // Backup
    bool inversChecked = NegativeSetting.firstRun; // InversCheck
    bool saveChecked = MessagesSetting.firstRun;   // SaveCheck
    bool showRasterChecked = true;                 // ShowRaster
    Language language = LanguageSetting.firstRun ? Language::German : Language::English;
    int selectedColour = 0; // Option1 index; the colour bar shows LogoPalette[it]
    // labels
    std::string epaNameAnzeige;
    std::string bmpNameAnzeige;
    std::string koordinaten; // CR LF separated, empty at start-up
    // preview: the file shown in ShowBmp_image at its natural size, empty for none
    std::string previewFile;
    PictureSize previewSize;
    // positions in twips relative to the client area, as the window lays them out
    Size viewOuterTwips{2385, 2100}; // Picture1's outer size
    int epaNameAnzeigeTop = 2400;
    int bmpNameAnzeigeTop = 2160;
    bool readmeOpen = false; // the read-me window Hinweis is shown
};

// The part of the view picture that changed since the window last took it.
struct DirtyRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

class MainWorkflow {
  public:
    MainWorkflow(DialogsPort& dialogs, SettingsStore& settings, DesktopAssociation& association,
                 PictureLoader& pictures);

    // The colour of the window's button face: the view's background, its grid gaps and what a
    // cleared view shows. Call before startUp(); Rgb{240, 240, 240} until then.
    void setViewBackground(Rgb buttonFace);
    Rgb viewBackground() const { return background_; }

    // The program's version, "1.50", and the About label's text, "Version  1.50".
    static std::string versionText();
    static std::string versionLabel();

    // --- start-up, activation, exit -------------------------------------------------------
    // commandLine: the arguments after the program name joined by one blank.
    void startUp(const std::string& commandLine);
    // The main window became active: opens the command-line file once.
    void activated();
    // Ende_Command: the save question, the save, the settings written; true when the program
    // ends, and the caller then closes every window. False, with nothing changed or written,
    // after Cancel, or after Yes when the save was cancelled or failed.
    [[nodiscard]] bool exitClicked();
    // The main window's close box: the save question as Exit asks it, though only for a logo
    // that differs from its file; no settings are written. True when the window may close
    // (at once after exitClicked() agreed); false after Cancel, or Yes and no save.
    [[nodiscard]] bool closeBoxClicked();

    // --- document actions ----------------------------------------------------------------
    void loadEpaClicked();     // LadeEpa_Command
    void saveEpaClicked();     // SichEpa_Command
    void loadBitmapClicked();  // LadeBmp_Command
    void convertClicked();     // Logowerk
    void writeBitmapClicked(); // EpaToBmp

    // --- saving by the document's kind ---------------------------------------------------------
    // Ctrl+S and the large view's Save: for a logo what Save EPA does while it is enabled; for
    // an AWBM picture, the picture with its palette written to its own file.
    void saveClicked();
    // The large view's Save as: for a logo what Save EPA does, though also for a logo equal to
    // its file; for an AWBM picture, the save dialog with the AWBM filter, then the picture
    // written where chosen. Nothing while neither is shown.
    void saveAsClicked();
    // Whether saveClicked() and saveAsClicked() act.
    bool canSaveDocument() const { return document_.canSave() || document_.holdsPicture(); }
    bool canSaveAs() const { return document_.hasLogo() || document_.holdsPicture(); }

    // --- editor ----------------------------------------------------------------------------
    void colourSelected(int index); // Option1(index)
    // Any mouse button pressed on the view at view pixel (x, y): paints the cell with the
    // selected colour while a logo is present.
    void mousePressed(double x, double y);
    // Pointer moved to (x, y) (also outside the view while a button is held).
    void mouseMoved(double x, double y, bool leftButtonAlone);
    // The last mouse button was released: the cells painted since the press are one step.
    void mouseReleased();
    // F5 on the view that has the focus: with Alt it switches RasterOff; without, nothing.
    void f5Pressed(bool alt);
    // ShowRaster clicked; checked is its new state.
    void showRasterClicked(bool checked);

    // --- history ---------------------------------------------------------------------------
    // Undo and redo, enabled only while they can act; each redraws the view.
    void undoClicked();
    void redoClicked();
    bool canUndo() const { return document_.canUndo(); }
    bool canRedo() const { return document_.canRedo(); }

    // --- logos made elsewhere --------------------------------------------------------------
    // A logo made outside the window's conversion (a picture or a BIOS import) becomes the
    // document as a conversion makes one: unsaved and saveable, one undo step, EPA to BMP
    // enabled, the view redrawn; the default EPA name is made from sourcePath. The bitmap,
    // the Logowerk button and the Negative box keep their state.
    void adoptLogo(const EpaImage& image, LogoVariant variant, const std::string& sourcePath);

    // --- pictures from outside ---------------------------------------------------------------
    // The picture side of the import; until one is set the three actions below do nothing.
    void setPictureImport(PictureImportPort& port) { pictureImport_ = &port; }
    // "Import picture...": the save question as Load EPA asks it (Yes and a save that is
    // cancelled or fails stop here), the open dialog for any picture, then the import dialog;
    // OK makes its logo the document as adoptLogo does, with the picture's path as the source
    // of the default EPA name. Cancel anywhere, or No, changes nothing until OK.
    void importPictureClicked();
    // Paste: the clipboard's picture into the import dialog, as importPictureClicked goes on
    // after its open dialog; the default EPA name is "logo.EPA". A message when it holds none.
    void pastePictureClicked();
    // A file dropped on a window, the first of several, told apart by droppedFileKind (what it
    // begins with, then its size): an EPA file or an AWBM picture opens as Load EPA opens it,
    // though a Yes to the save question opens it after the save; a bitmap loads as Load BMP
    // loads it; a picture, and any other file, goes to the import dialog as a picture chosen in
    // the open dialog does (a folder or unreadable file: its message), except a BIOS image
    // holding a logo or picture, which gives it as logoFromBiosClicked does.
    void fileDropped(const std::string& path);
    // --- BIOS images --------------------------------------------------------------------
    // The picture side of the BIOS menu's pictures; until one is set (and the import's port)
    // putPictureIntoBiosClicked does nothing and a logo that does not fit is only refused.
    void setPictureForSlot(PictureForSlotPort& port) { pictureForSlot_ = &port; }
    // "Logo from BIOS image...": the save question as before an import, then an image is
    // chosen and what its logo slot or full-screen slot holds is taken (asked which when both
    // hold one; the first logo anywhere in it where its slots hold none): an EPA logo becomes
    // the document as adoptLogo makes it, with the image's path as the source of the default
    // EPA name; an AWBM picture is shown read-only, as Load EPA shows an AWBM file. Errors in a
    // box.
    void logoFromBiosClicked();
    // "Put logo into BIOS image...", while a logo or an AWBM picture is shown: an image is
    // chosen, the logo put into a copy of it (an AWBM picture as wide as the screen into its
    // full-screen slot or its logo slot, asked which, and into a logo slot that holds no AWBM
    // picture only after Yes to the question), a name chosen for the copy; an information box
    // reports the sizes, an error box the reason. When the packed logo is larger than the
    // slot's room, a question with the numbers offers a simplified copy, made by the picture
    // side, before anything is written. The document does not change.
    void putLogoIntoBiosClicked();
    // An EPA logo or an AWBM picture is shown: not while the view is empty.
    bool canPutLogoIntoBios() const;
    // "Put picture into BIOS image...": the save question as an import asks it, an image is
    // chosen (refused at once when its layout or slot cannot take a picture), its slot (asked
    // which when it has a full-screen slot too), a picture, then the import dialog with the
    // slot as its target; OK puts what it made into a copy named as putLogoIntoBiosClicked
    // names it, reports what was given up to fit and the sizes, and makes it the document as
    // logoFromBiosClicked takes a logo, with the picture's path as the source of the default
    // EPA name. Cancel anywhere changes nothing.
    void putPictureIntoBiosClicked();

    // --- options, language, read-me --------------------------------------------------------
    void backupToggled(bool checked);
    void inversToggled(bool checked);
    void saveCheckToggled(bool checked);
    void languageSelected(Language language); // Deutsch or American clicked
    void infoClicked();                       // opens the read-me, disables Info
    void readmeClosed();                      // its OK button or close box

    // --- what the window shows -------------------------------------------------------------
    // What the controls show now; Save EPA and EPA to BMP follow the document.
    Controls controls() const;
    // The main view's picture, first brought up to date with cells painted elsewhere.
    const PixelBuffer& view();
    // The large view, which shows and paints the same document.
    LargeViewFlow& largeView() { return largeView_; }
    // The changed area of view() since the last call, view() brought up to date; clears it.
    DirtyRect takeDirtyRect();

    // --- state, read by tests and the window ----------------------------------------------
    const Document& document() const { return document_; }
    const EpaImage& epaImage() const { return document_.image(); }
    const BmpImage& bmpImage() const { return bmpImage_; }
    LogoVariant logoVariant() const { return document_.variant(); }
    // The variant of the loaded bitmap, which a conversion makes.
    LogoVariant bitmapVariant() const { return bmpVariant_; }
    bool logoModified() const { return document_.modified(); }
    const std::string& currentEpaName() const { return document_.epaName(); }
    const std::string& currentBmpName() const { return document_.bmpName(); }
    bool rasterOff() const { return grid_ == Grid::Off; }
    // The main view's layout: the logo's variant and the grid as RasterOff says.
    ViewOptions viewOptions() const { return {document_.variant(), grid_}; }
    const std::string& commandLineFile() const { return commandLineFile_; }
    bool commandLinePending() const { return commandLinePending_; }
    std::optional<CellPos> pointerCell() const { return pointerCell_; }

  private:
    // How a run of the save operation ended: nothing to save, no file chosen (the dialog
    // cancelled or no name), the file written, or the write failed (its error shown).
    enum class SaveOutcome { NothingToSave, NoChoice, Saved, Failed };
    // The document as the user sees it, to go back to when an action stops halfway.
    struct Snapshot {
        Document::Names names;
        Controls controls;
    };
    Snapshot snapshot() const { return {document_.names(), controls_}; }
    void restore(const Snapshot& saved);

    SaveOutcome saveEpa();
    // Writes the AWBM picture held: to its own file, or (chooseName, or none yet) where the save
    // dialog says. A failed write shows its error and leaves the document as it was.
    SaveOutcome savePicture(bool chooseName);
    // The name the save question gives a picture: its file, or the name a save would offer.
    std::string pictureName() const;
    // How the save question asked before the logo is left ended: GoOn (No, or not asked),
    // Saved (Yes, and the save wrote the file), NotSaved (Yes, and the save was cancelled or
    // failed) or Cancelled. After the last two the document is as it was before the question.
    enum class Leave { GoOn, Saved, NotSaved, Cancelled };
    // Whether the action that asked goes on: after No and after a save that was written.
    static bool goesOn(Leave leave) { return leave == Leave::GoOn || leave == Leave::Saved; }
    // Asks the save question naming name; Yes saves under that name.
    Leave askToSave(const std::string& name);
    // The save question before another logo replaces the one shown, as Load EPA, an import
    // and the BIOS menu ask it: only for a logo to leave, while SaveCheck is checked.
    Leave askBeforeReplacing();
    // Whether the logo shown is one the save question is asked for before another replaces
    // it: changed, or opened from a file other than the command line's still to be opened.
    [[nodiscard]] bool logoToLeave() const;
    // A dropped EPA or AWBM file: opened as Load EPA opens a chosen one, after the question.
    void openEpaPath(const std::string& path);
    // Load EPA's steps once a file is chosen: the logo shown is forgotten (its name's label
    // emptied when it was left unsaved) and the file opened.
    void replaceByFile(const std::string& path, bool leftUnsaved);
    // The save question and the bitmap side's reset before a bitmap is loaded: how the
    // question ended, nullopt when no EPA file is named to leave. Cancelled: nothing changed.
    std::optional<Leave> leaveLogoForBitmap();
    // The name the question at exit and at the close box gives.
    std::string nameAtExit() const;
    void loadChosenBitmap(const std::optional<std::string>& chosen);
    void importPictureFile(const std::string& path);
    void finishImport(const PictureImportOutcome& outcome, const std::string& path);
    // A dropped file that is a BIOS image with a logo: its logo taken; one whose slot's module
    // is damaged: the message that names it; false for others.
    bool biosImageDropped(const std::string& path);
    // The message naming the first slot of image whose module is damaged, if there is one;
    // whether it was shown.
    bool damagedSlotShown(const std::string& path, std::span<const std::uint8_t> image);
    // A logo or picture found in an image's slot: an EPA logo (variant set) or an AWBM picture.
    struct FoundLogo {
        bios::SlotKind slot = bios::SlotKind::Logo;
        std::vector<std::uint8_t> file;
        std::optional<LogoVariant> variant;
    };
    // The logos of an image that can be taken: what its two slots hold, or where its layout
    // gives no slot that holds one, the first logo anywhere in it. None for a file larger than
    // any BIOS image.
    static std::vector<FoundLogo> logosIn(std::span<const std::uint8_t> image);
    // Takes one of found (asked which when there are two) as logoFromBiosClicked does; path is
    // the source of the default EPA name.
    // The logo or picture of an image at path becomes the document (one of found, the user's
    // choice when there are several), its board the image's generation.
    void takeLogoFromImage(const std::string& path, std::vector<FoundLogo> found,
                           std::optional<BoardGeneration> board);
    // A BIOS image chosen in the open dialog and read whole; nullopt after Cancel or after the
    // message that says why it cannot be read.
    struct ChosenImage {
        std::string path;
        std::vector<std::uint8_t> bytes;
    };
    std::optional<ChosenImage> chooseBiosImage();
    // Which of image's slots an action takes, asked; nullopt after Cancel.
    std::optional<bios::SlotKind> chooseSlot(const std::string& image, bool forPicture);
    // Asks for the new image's name (image's with "-logo"), refuses the image itself and
    // logoFile, writes bytes: the name written, nullopt after a message or a cancel.
    std::optional<std::string> writeNewImage(const std::string& image,
                                             const std::vector<std::uint8_t>& bytes,
                                             const std::string& logoFile);
    // The logo shown is forgotten, its name and EPA to BMP with it, for an AWBM picture shown
    // in its place.
    void giveWayToAwbmPicture();
    // An AWBM picture made outside any file (taken from a BIOS image, or put into one) shown in
    // the large view as the document, unsaved, with the box that says so.
    void showMadeAwbmPicture(awbm::Picture picture);
    // Opens the EPA or AWBM file at path in place of a forgotten logo, as the dialog's choice
    // or as the command line's file, which differ in when a missing or unreadable file is
    // told apart.
    enum class OpenedFrom { Dialog, CommandLine };
    void openFile(const std::string& path, OpenedFrom from);
    // A file that begins with "AWBM" (isAwbmFile), whatever its size: the document, shown and
    // edited in the large view, with the information box that says so, or the box that says why
    // it cannot be.
    void showAwbmFile(const std::string& path, const io::FileInfo& info);
    // An AWBM picture made by the import: saved where the user chooses (the name offered made
    // from source, the picture file, empty for the clipboard), then shown in place of the logo
    // as Load EPA shows it; never over source itself.
    void saveMadeAwbm(const std::vector<std::uint8_t>& file, const std::string& source);
    void openCommandLineFile();
    void makeBackup(const std::string& path);
    // The logo the document just adopted is shown as a conversion shows it.
    void showNewLogo();
    void showHistoryStep();
    void failedToRead(const std::string& path, const io::IoError& error);
    void showError(const std::string& text);
    void applySettings();
    void writeFirstRunSettings();
    void writeSettings(); // the four settings from the controls' states

    void clearView();
    void drawLogo();
    // Draws a cell of the document into the view at the present pitch, as PaintCell does.
    void showCell(CellPos cell);
    // Draws into the view the cells that changed in the document since it last drew them.
    void followDocument();
    void paintPointerCell();
    void markDirty(DirtyRect rect);

    DialogsPort& dialogs_;
    SettingsStore& settings_;
    DesktopAssociation& association_;
    PictureLoader& pictures_;
    PictureImportPort* pictureImport_ = nullptr;
    PictureForSlotPort* pictureForSlot_ = nullptr;

    Rgb background_{240, 240, 240};
    Controls controls_;
    PixelBuffer view_;
    DirtyRect dirty_;
    bool viewEmpty_ = true;      // nothing drawn since the view was last cleared
    LogoState shown_;            // the logo as view_ shows it, cell by cell
    unsigned shownRevision_ = 0; // the document's revision view_ follows

    Document document_;
    BmpImage bmpImage_{};
    LogoVariant bmpVariant_ = LogoVariant::Tall;
    Grid grid_ = Grid::Shown; // RasterOff, as Grid::Off
    std::string commandLineFile_;
    bool commandLinePending_ = false;
    bool ending_ = false; // Exit agreed to end the program
    std::optional<CellPos> pointerCell_;
    LargeViewFlow largeView_{document_, settings_};
};

} // namespace logowerk
