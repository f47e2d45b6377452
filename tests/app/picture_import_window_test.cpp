// The picture import in the window: its Edit menu entries, files dropped on the window (real
// QMimeData drags), paste, and the import dialog whose preview is checked against the real
// logowerk-cli's output for the same picture and choices, byte for byte.

#include "app/import_dialog.h"
#include "app/qt_picture_import.h"
#include "editor/render.h"
#include "import/shown_on_board.h"
#include "logo/epa_image.h"
#include "run_program.h"
#include "window_fixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <map>

namespace apptest {
namespace {

// A photo-like picture with light and dark parts in several colours and a transparent corner.
QImage samplePicture() {
    // ARGB32 keeps an alpha channel, which the 40 x 40 corner needs; RGB32 would lose it, and the
    // background choices would have nothing to show through. The three channels run at different
    // speeds, so that threshold, dither and fit all change the result: pixel (100, 50) has red 500
    // % 256 = 244, green 150 and blue 150.
    QImage picture(300, 200, QImage::Format_ARGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            picture.setPixel(x, y,
                             x < 40 && y < 40 ? qRgba(0, 0, 0, 0)
                                              : qRgb((x * 5) % 256, (y * 3) % 256, (x + y) % 256));
    return picture;
}

// PNG loses nothing, so the dialog and the command line tool both start from exactly the pixels of
// picture, alpha included.
Bytes pngOf(const QImage& picture) {
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::WriteOnly);
    picture.save(&device, "PNG");
    return Bytes(data.begin(), data.end());
}

// Tests first arm a handler with whenDialogShows and then do what opens the import dialog. That
// call blocks in the dialog's own event loop, so the handler runs from a timer inside it, and what
// it stored through its captured references is complete when the call returns. A handler that left
// the dialog open would hang the test.
class PictureImportWindowTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
        workflow->setPictureImport(pictureImport);
        workflow->backupToggled(false);
    }
    void TearDown() override {
        // poll empties onDialog just before it runs the handler, so one still stored here was
        // never called. EXPECT rather than ASSERT lets the base class tear down in any case.
        EXPECT_TRUE(onDialog == nullptr) << "an import dialog that was expected did not appear";
        WindowFixture::TearDown();
    }

    // What to do with the next import dialog once it is shown; it must end it.
    void whenDialogShows(std::function<void(ImportDialog&)> act) {
        // There is one slot and no queue: arming again before the dialog has come replaces the
        // earlier handler.
        onDialog = std::move(act);
        poll();
    }
    void poll() {
        // One shot at a time, armed again by the lambda itself until the dialog is there. With the
        // window as context object, a shot still pending when the window is destroyed is dropped
        // and cannot reach a fixture that is gone.
        QTimer::singleShot(10, window.get(), [this] {
            if (!onDialog)
                return;
            // The cast gives null for a modal window of another class as well as for none, so a
            // message box in between does not use up the handler.
            auto* dialog = qobject_cast<ImportDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                poll();
                return;
            }
            // The slot is emptied before the handler runs: the waiting loops take an empty slot as
            // the sign that the dialog came, and act may arm the next one. A moved-from
            // std::function has no defined content, hence the nullptr.
            auto act = std::move(onDialog);
            onDialog = nullptr;
            act(*dialog);
        });
    }

    // A drag of these files entering the window and dropped on it; whether it was taken.
    bool drop(const QList<QUrl>& urls, const QString& text = {}) {
        return dropOn(window.get(), urls, text);
    }
    // Sends the two events straight to target, without the pointer or the platform's drag
    // machinery. If the enter event is not accepted no drop follows, as in a real drag, and the
    // result is false. A true result says only that the drop was taken: a file refused afterwards
    // with a message still gives true.
    bool dropOn(QWidget* target, const QList<QUrl>& urls, const QString& text = {}) {
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!text.isEmpty())
            data.setText(text);
        const QPoint at(200, 100);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        // The file is taken up once the drop has finished.
        QTest::qWait(50);
        // Waits up to 100 x 20 ms = 2 s longer while a handler is armed and unused; with none
        // armed it ends at once. The dialog runs nested inside one of these waits, so the wait
        // returns only after the handler has ended it.
        for (int i = 0; i < 100 && onDialog; ++i)
            QTest::qWait(20);
        return dropped.isAccepted();
    }
    QUrl file(const std::string& name) const {
        return QUrl::fromLocalFile(QString::fromStdString(path(name)));
    }

    // The logo the real logowerk-cli makes of picture with these options.
    Bytes cliLogo(const std::string& picture, std::vector<std::string> options) {
        // For {"--fit", "cover"} the arguments become: import --fit cover photo.png cli.epa. The
        // options come before the two file names. Each call writes to the same cli.epa, AWBM
        // pictures included, so the bytes are read back at once and returned by value.
        std::vector<std::string> arguments{"import"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(picture);
        arguments.push_back(path("cli.epa"));
        const logowerk::testing::ProgramRun run =
            logowerk::testing::runProgram(LOGOWERK_CLI_PATH, path(""), arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return logowerk::testing::readBytes(path("cli.epa"));
    }

    // Finds the button by its object name, which does not depend on the language. QAbstractButton
    // covers radio buttons, check boxes and push buttons alike.
    static void click(ImportDialog& dialog, const char* name) {
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    // OK is asked for by its standard role in the button box, so neither its text nor its position
    // matters.
    static void clickOk(ImportDialog& dialog) {
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

    QtPictureImport pictureImport;
    // Empty whenever no import dialog is awaited; set by whenDialogShows, taken by poll, watched
    // by the waiting loops and by TearDown.
    std::function<void(ImportDialog&)> onDialog;
};

// What the board shows of a made file, each pixel doubled by Qt's own scaling.
QImage shownTwiceAsLarge(const Bytes& file, AwbmSlot slot = AwbmSlot::Logo) {
    // An independent way to the expected preview: the made bytes are read back as the board would
    // show them in this slot, so a preview drawn from the source picture instead of from the file
    // would differ.
    const PixelBuffer shown = shownOnBoard(file, slot);
    QImage once(shown.width(), shown.height(), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            once.setPixel(x, y, shown.row(y)[x]);
    // FastTransformation takes the nearest pixel and mixes no colours, so each pixel becomes an
    // exact 2 x 2 block and images can be compared for equality. A logo shown at 136 x 126 gives
    // 272 x 252, a short one at 136 x 84 gives 272 x 168.
    return once.scaled(once.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TEST_F(PictureImportWindowTest, ThePreviewIsTheCommandLineToolsLogoForEachChoice) {
    const std::string picture = path("photo.png");
    logowerk::testing::writeBytes(picture, pngOf(samplePicture()));
    // choose makes the choices in the open dialog and options says the same to the command line
    // tool; both must lead to the same bytes.
    struct Case {
        const char* name;
        std::function<void(ImportDialog&)> choose;
        std::vector<std::string> options;
        QSize previewSize;
    };
    // Makes a handler that clicks one button. Only the pointer to the name is captured, which is
    // enough for string literals, as they live as long as the program.
    const auto set = [](const char* name) {
        return [name](ImportDialog& d) {
            QTest::mouseClick(d.findChild<QAbstractButton*>(QLatin1String(name)), Qt::LeftButton);
        };
    };
    const auto both = [](auto first, auto second) {
        return [first, second](ImportDialog& d) {
            first(d);
            second(d);
        };
    };
    const Case cases[] = {
        {"as it opens", [](ImportDialog&) {}, {}, {272, 252}},
        {"short", set("short"), {"--short"}, {272, 168}},
        {"cover",
         [](ImportDialog& d) {
             // The fit box is set by position: index 1 stands for --fit cover and index 2, further
             // down, for --fit stretch. Reordering its entries breaks these cases.
             d.findChild<QComboBox*>(QStringLiteral("fit"))->setCurrentIndex(1);
         },
         {"--fit", "cover"},
         {272, 252}},
        {"over black, stretch, threshold 90",
         [&set](ImportDialog& d) {
             set("blackBackground")(d);
             d.findChild<QComboBox*>(QStringLiteral("fit"))->setCurrentIndex(2);
             d.findChild<QSpinBox*>(QStringLiteral("threshold"))->setValue(90);
         },
         {"--fit", "stretch", "--threshold", "90"},
         {272, 252}},
        {"dither", set("dither"), {"--dither"}, {272, 252}},
        {"over black, dither",
         both(set("blackBackground"), set("dither")),
         {"--black-background", "--dither"},
         {272, 252}},
        {"over black, invert",
         both(set("blackBackground"), set("invert")),
         {"--invert"},
         {272, 252}},
        {"white", set("white"), {"--mono"}, {272, 252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes expected = cliLogo(picture, c.options);
        Bytes shown;
        QImage preview;
        // Everything is captured by reference and copied out of the dialog here, since the dialog
        // is gone once fileDropped returns.
        whenDialogShows([&](ImportDialog& dialog) {
            c.choose(dialog);
            shown = dialog.logoBytes();
            preview = dialog.preview();
            // Both sides are compared as RGB32, because QImage equality would otherwise also
            // depend on the pixel format the label's pixmap happens to have.
            EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("preview"))->pixmap().toImage(),
                      preview.convertToFormat(QImage::Format_RGB32));
            // Cancelled, not accepted: the choices of an OK are carried into the next dialog, and
            // each case counts on starting from the defaults. "cover" after "short", for one,
            // expects the tall 272 x 252 again.
            dialog.reject();
        });
        // Enters the workflow directly, without drag events, and returns only when the dialog has
        // closed, so shown and preview are filled for the checks that follow.
        workflow->fileDropped(picture);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(preview.size(), c.previewSize);
        EXPECT_EQ(preview.convertToFormat(QImage::Format_RGB32), shownTwiceAsLarge(shown));
        window->sync();
    }
}

TEST_F(PictureImportWindowTest, OkMakesThePreviewedLogoTheDocumentAndCancelChangesNothing) {
    const std::string picture = path("holiday.png");
    logowerk::testing::writeBytes(picture, pngOf(samplePicture()));

    // The cancelled import comes first, while the document is still untouched, so that the
    // unmodified state and the disabled save button prove something.
    whenDialogShows([](ImportDialog& dialog) { dialog.reject(); });
    ASSERT_TRUE(drop({file("holiday.png")}));
    EXPECT_FALSE(workflow->logoModified());
    EXPECT_FALSE(control<QPushButton>("SichEpa_Command")->isEnabled());

    Bytes previewed;
    whenDialogShows([&](ImportDialog& dialog) {
        click(dialog, "short");
        // Read after the click on "short" and before OK: these are the bytes the saved file must
        // hold later on.
        previewed = dialog.logoBytes();
        clickOk(dialog);
    });
    ASSERT_TRUE(drop({file("holiday.png")}));
    EXPECT_TRUE(workflow->logoModified());
    EXPECT_EQ(workflow->logoVariant(), LogoVariant::Short);
    EXPECT_TRUE(control<QPushButton>("SichEpa_Command")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("EpaToBmp")->isEnabled());

    // Saved: the file is the previewed logo, under the picture's name with EPA.
    dialogs.files.push_back(path("holiday.EPA"));
    // The scripted file name has to be queued before this click, because saving asks for it
    // straight away. The suggested name is built from the dropped picture, holiday.png to
    // holiday.EPA.
    clickButton("SichEpa_Command");
    EXPECT_EQ(dialogs.of(DialogCall::SaveFile).back().request.initialName, path("holiday.EPA"));
    EXPECT_EQ(logowerk::testing::readBytes(path("holiday.EPA")), previewed);
    // Closes the chain: the saved file equals the preview, and the preview equals what the tool
    // makes with --short.
    EXPECT_EQ(previewed, cliLogo(picture, {"--short"}));

    // The next dialog opens with the choices of the last OK.
    whenDialogShows([](ImportDialog& dialog) {
        EXPECT_TRUE(dialog.choices().shortLogo);
        dialog.reject();
    });
    dialogs.answers.push_back(Answer::No);
    ASSERT_TRUE(drop({file("holiday.png")}));
}

TEST_F(PictureImportWindowTest, TheAwbmChoiceMakesTheToolsPictureAndOkSavesAndShowsIt) {
    const std::string picture = path("holiday.png");
    logowerk::testing::writeBytes(picture, pngOf(samplePicture()));
    Bytes previewed;
    QImage preview;
    whenDialogShows([&](ImportDialog& dialog) {
        click(dialog, "awbmPicture");
        // The logo's height has no meaning for an AWBM picture, so choosing that target must
        // switch the control off.
        EXPECT_FALSE(dialog.findChild<QAbstractButton*>(QStringLiteral("short"))->isEnabled());
        // Index 1 of the colours box is the tool's --colors 256.
        dialog.findChild<QComboBox*>(QStringLiteral("awbmColors"))->setCurrentIndex(1);
        dialog.findChild<QSpinBox*>(QStringLiteral("awbmWidth"))->setValue(100);
        dialog.findChild<QSpinBox*>(QStringLiteral("awbmHeight"))->setValue(60);
        previewed = dialog.logoBytes();
        preview = dialog.preview();
        clickOk(dialog);
    });
    // Queued before the drop, because OK on an AWBM picture asks where to save it while the drop
    // is still being handled. The answer differs from the suggested holiday.awbm on purpose of the
    // checks: one looks at the suggestion, the other at the file really written.
    dialogs.files.push_back(path("made.awbm"));
    ASSERT_TRUE(drop({file("holiday.png")}));
    EXPECT_EQ(previewed, cliLogo(picture, {"--awbm", "--colors", "256", "--size", "100x60"}));
    // 100 x 60 doubled, as for a logo.
    EXPECT_EQ(preview.size(), QSize(200, 120));
    EXPECT_EQ(dialogs.of(DialogCall::SaveFile).back().request.initialName, path("holiday.awbm"));
    EXPECT_EQ(dialogs.of(DialogCall::SaveFile).back().request.title, "Save the AWBM picture as");
    EXPECT_EQ(logowerk::testing::readBytes(path("made.awbm")), previewed);
    // ASSERT, since the next check reads through this pointer.
    ASSERT_TRUE(workflow->document().awbmPicture());
    EXPECT_EQ(workflow->document().awbmPicture()->width, 100);
    EXPECT_EQ(dialogs.of(DialogCall::Message).back().text,
              "This is an AWBM picture of 100 x 60: see the large view");

    // The next dialog opens making an AWBM picture again; the full-screen one is the tool's
    // too, its size and colours fixed, shown with the colours of its slot.
    whenDialogShows([&](ImportDialog& dialog) {
        EXPECT_EQ(dialog.choices().target, ImportTarget::Awbm);
        EXPECT_EQ(dialog.choices().awbmWidth, 100);
        click(dialog, "fullScreen");
        EXPECT_FALSE(dialog.findChild<QSpinBox*>(QStringLiteral("awbmWidth"))->isEnabled());
        EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("awbmColors"))->isEnabled());
        previewed = dialog.logoBytes();
        preview = dialog.preview();
        dialog.reject();
    });
    ASSERT_TRUE(drop({file("holiday.png")}));
    EXPECT_EQ(previewed, cliLogo(picture, {"--awbm", "--full-screen"}));
    // 640 x 480 in the room of a tall logo's preview.
    const QImage shown = shownTwiceAsLarge(previewed, AwbmSlot::FullScreen)
                             .scaled(272, 204, Qt::KeepAspectRatio, Qt::FastTransformation);
    // The doubled picture is 1280 x 960; brought to the width of 272 it is 960 x 272 / 1280 = 204
    // high, so the proportions are kept exactly. Nearest-pixel scaling again allows a comparison
    // for equality.
    EXPECT_EQ(preview.convertToFormat(QImage::Format_RGB32), shown);
}

// The access key of a control's text: the character after a single "&", or none.
QChar accessKey(const QString& text) {
    // Stopping one short of the end keeps text[i + 1] valid, so a lone "&" at the end counts as no
    // key. "Save && &Quit" gives q: the pair is passed over, then the "&" before Q is found. Lower
    // case makes "&F" and "&f" the same key, as they are on the keyboard.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        // Steps over the second "&" of the pair; otherwise "&&x" would be read as the access key
        // x.
        ++i;
    }
    return {};
}

TEST_F(PictureImportWindowTest,
       EveryLabelHasItsOwnAccessKeyEscapeClosesAndTheDialogFitsASmallScreen) {
    const std::string picture = path("photo.png");
    logowerk::testing::writeBytes(picture, pngOf(samplePicture()));
    // English is the language the window starts in, so only the second round has to switch. Both
    // need checking, as each translation brings its own letters.
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "Deutsch")
            clickButton("Deutsch");
        bool closed = false;
        whenDialogShows([&](ImportDialog& dialog) {
            std::map<QChar, QString> taken;
            // Enters one text under its key. emplace leaves an entry that is already there alone,
            // so on a clash at still points to the earlier text and the message can name both.
            const auto take = [&](const QString& text) {
                const QChar key = accessKey(text);
                EXPECT_FALSE(key.isNull()) << "no access key in " << text.toStdString();
                if (key.isNull())
                    return;
                const auto [at, added] = taken.emplace(key, text);
                EXPECT_TRUE(added) << text.toStdString() << " and " << at->second.toStdString()
                                   << " share " << QString(key).toStdString();
            };
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
                take(button->text());
            // Only labels with a buddy lead to a control; the preview, for one, is a label that
            // needs no key.
            for (QLabel* label : dialog.findChildren<QLabel*>())
                if (label->buddy() != nullptr)
                    take(label->text());
            // Every row's label leads to its control: the height, fit, colours, threshold, what
            // is made and the AWBM picture's size.
            EXPECT_EQ(std::count_if(taken.begin(), taken.end(),
                                    [&](const auto& entry) {
                                        // Row labels are told from buttons by their closing colon.
                                        // A label that lost its key to an earlier text is missing
                                        // from the map, so a clash lowers this count too.
                                        return entry.second.endsWith(QLatin1Char(':'));
                                    }),
                      6);
            // A 1280 x 1024 screen at scale 2 leaves 640 x 512, less a title bar and a panel.
            const QSize size = dialog.sizeHint();
            EXPECT_LE(size.width(), 640) << size.width();
            EXPECT_LE(size.height(), 512 - 64) << size.height();
            QTest::keyClick(&dialog, Qt::Key_Escape);
            // Escape must both hide the dialog and leave it rejected. If it did not, the reject
            // below still ends the dialog; without it fileDropped would never return and the test
            // would hang instead of failing.
            closed = !dialog.isVisible() && dialog.result() == QDialog::Rejected;
            if (!closed)
                dialog.reject();
        });
        workflow->fileDropped(picture);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(workflow->logoModified());
    }
}

TEST_F(PictureImportWindowTest, ACutPictureIsShownWithANoteAndATooLargeOneIsRefused) {
    Bytes png = pngOf(samplePicture());
    QByteArray jpeg;
    QBuffer device(&jpeg);
    device.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the picture is made opaque first.
    samplePicture().convertToFormat(QImage::Format_RGB32).save(&device, "JPEG", 90);
    logowerk::testing::writeBytes(path("cut.jpg"),
                                  Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() * 3 / 4));
    QString note;
    whenDialogShows([&](ImportDialog& dialog) {
        // Without the note's label, note stays empty and the comparison after the drop reports it;
        // the dialog is ended either way.
        if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("incomplete")))
            note = label->text();
        dialog.reject();
    });
    ASSERT_TRUE(drop({file("cut.jpg")}));
    EXPECT_EQ(note, QStringLiteral("The picture's file ends early: what could be read is shown."));

    // A header that claims 5792 x 5792 pixels, its CRC mended: refused before any dialog.
    for (const int at : {16, 20}) {
        // In a PNG file 8 bytes of signature, 4 of length and 4 of "IHDR" come first, so the width
        // is at 16 and the height at 20, four bytes each with the highest first. 0x16A0 is 22 x
        // 256 + 160 = 5792, and 5792 x 5792 = 33547264 is above the limit of 25000000.
        png[at] = png[at + 1] = 0;
        png[at + 2] = 0x16;
        png[at + 3] = 0xA0;
    }
    // PNG's CRC-32: start with all bits set, take the lowest bit first, invert at the end. With
    // the old sum left in place a reader could reject the header as damaged, and the size check
    // would not be what is tested.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) { // "IHDR" and its 13 bytes
        crc ^= png[static_cast<std::size_t>(i)];
        // 0u - (crc & 1) is all ones when the bit shifted out is 1 and zero otherwise, so the
        // polynomial is applied only in the first case.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc = ~crc;
    // The sum follows the 17 bytes from 12 to 28, so it lies at 29 to 32, highest byte first: i =
    // 0 shifts by 24, i = 3 by 0.
    for (int i = 0; i < 4; ++i)
        png[static_cast<std::size_t>(29 + i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    logowerk::testing::writeBytes(path("huge.png"), png);
    ASSERT_TRUE(drop({file("huge.png")}));
    // Exactly one message also shows that the cut picture before it caused none. The check is an
    // ASSERT because the next one indexes the list.
    ASSERT_EQ(dialogs.of(DialogCall::Message).size(), 1u);
    EXPECT_EQ(dialogs.of(DialogCall::Message)[0].text,
              "The picture " + path("huge.png") +
                  " is 5792 x 5792 pixels, too large to be imported; pictures up to 25000000 "
                  "pixels can be imported.");
}

TEST_F(PictureImportWindowTest, ADroppedFileOpensAsItsKindAndOnlyTheFirstCounts) {
    const std::string epa = path("logo.epa");
    logowerk::testing::writeBytes(epa, logowerk::testing::patternBytes(2367));
    const std::string bitmap = bitmapFile("drawn.bmp");
    logowerk::testing::writeBytes(path("photo.png"), pngOf(samplePicture()));

    // Several files: the EPA file first, so the picture after it never gets a dialog.
    ASSERT_TRUE(drop({file("logo.epa"), file("photo.png")}));
    // No handler was armed for this drop, so an import dialog for photo.png would have stayed open
    // with nobody to end it.
    EXPECT_EQ(workflow->currentEpaName(), epa);
    EXPECT_EQ(control<QLabel>("EpaNameAnzeige")->text(), QStringLiteral("logo.epa"));

    dialogs.answers.push_back(Answer::No);
    ASSERT_TRUE(drop({file("drawn.bmp")}));
    EXPECT_EQ(workflow->currentBmpName(), bitmap);
    EXPECT_TRUE(control<QPushButton>("Logowerk")->isEnabled());

    // A folder gets the message a file that cannot be read gets.
    QDir(QString::fromStdString(path(""))).mkdir(QStringLiteral("folder"));
    // The drop itself is taken, as the folder is a local address; that it cannot be read comes out
    // only when it is opened.
    ASSERT_TRUE(drop({file("folder")}));
    ASSERT_EQ(dialogs.of(DialogCall::Message).size(), 1u);
    EXPECT_EQ(dialogs.of(DialogCall::Message)[0].text,
              "The file " + path("folder") +
                  " could not be read.\r\nIt is not a regular file (a folder, device or pipe).");

    // The large view takes drops the same way.
    control<QAction>("largeView")->trigger();
    // The large view is a top-level window of its own and is looked up by its class name through
    // inherits, which needs no declaration of the class here.
    QWidget* largeView = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != window.get() && top->isVisible() && top->inherits("logowerk::LargeViewWindow"))
            largeView = top;
    ASSERT_NE(largeView, nullptr);
    const std::string second = path("second.epa");
    logowerk::testing::writeBytes(second, logowerk::testing::patternBytes(1602, 3));
    ASSERT_TRUE(dropOn(largeView, {file("second.epa")}));
    EXPECT_EQ(workflow->currentEpaName(), second);
    // A file of 1602 bytes is opened as a short logo.
    EXPECT_EQ(workflow->logoVariant(), LogoVariant::Short);
    largeView->close();

    // Text, or an address that is no local file, is not taken at all.
    EXPECT_FALSE(drop({}, QStringLiteral("some text")));
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://logowerk.example/logo.png"))}));
    // Still the one message about the folder: what is refused on entering is refused silently.
    EXPECT_EQ(dialogs.of(DialogCall::Message).size(), 1u);
}

TEST_F(PictureImportWindowTest, TheEditMenuImportsAndPastesInBothLanguages) {
    QMenu* edit = control<QMenu>("edit");
    QAction* import = control<QAction>("importPicture");
    QAction* paste = control<QAction>("pastePicture");
    ASSERT_TRUE(edit && import && paste);
    EXPECT_TRUE(edit->actions().contains(import));
    // The whole list is compared, so a second shortcut on the action would fail too.
    EXPECT_EQ(import->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+I"))});
    EXPECT_EQ(paste->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+V"))});
    EXPECT_EQ(import->text(), QStringLiteral("&Import picture..."));
    EXPECT_EQ(paste->text(), QStringLiteral("&Paste picture"));
    // The actions found above stay the same objects; switching the language only changes their
    // texts.
    clickButton("Deutsch");
    EXPECT_EQ(import->text(), QStringLiteral("Bild &importieren..."));
    EXPECT_EQ(paste->text(), QString::fromUtf8("Bild &einfügen"));

    // The open dialog lists the picture formats, in German now; then the dialog, in German.
    const std::string picture = path("photo.png");
    logowerk::testing::writeBytes(picture, pngOf(samplePicture()));
    dialogs.files.push_back(picture);
    QString title;
    whenDialogShows([&](ImportDialog& dialog) {
        title = dialog.windowTitle();
        dialog.reject();
    });
    import->trigger();
    // By now the trigger has gone through both the scripted open dialog and the import dialog, so
    // the request is recorded and title is set.
    const std::string filter = dialogs.of(DialogCall::OpenFile).back().request.filter;
    // rfind from position 0 can only match at the very start, so this is a test for the prefix.
    EXPECT_EQ(filter.rfind("Bilder (", 0), 0u) << filter;
    for (const char* pattern : {"*.png", "*.jpg", "*.gif", "*.bmp", "*.PNG"})
        EXPECT_NE(filter.find(pattern), std::string::npos) << pattern;
    EXPECT_EQ(filter.find("svg"), std::string::npos);
    EXPECT_EQ(title, QStringLiteral("Bild importieren"));

    // Paste: the clipboard's picture goes through the same dialog.
    QGuiApplication::clipboard()->setImage(samplePicture());
    Bytes previewed;
    whenDialogShows([&](ImportDialog& dialog) {
        previewed = dialog.logoBytes();
        clickOk(dialog);
    });
    // A shortcut is delivered only in the active window, so the window is activated before Ctrl+V
    // is sent.
    activate();
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    // The same wait as after a drop, at most 2 s, in case the dialog does not open within the key
    // event itself.
    for (int i = 0; i < 100 && onDialog; ++i)
        QTest::qWait(20);
    EXPECT_TRUE(workflow->logoModified());
    // The clipboard holds the same pixels as photo.png, and no OK has changed the choices before,
    // so the tool without options must give the same logo.
    EXPECT_EQ(previewed, cliLogo(picture, {}));
    // The clipboard belongs to the whole application, so the picture would otherwise still be
    // there for a later test.
    QGuiApplication::clipboard()->clear();
}

} // namespace
} // namespace apptest
