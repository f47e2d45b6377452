// Pictures for a BIOS image's slot in the window: the import dialog with the slot as its
// target (its line on the room, the full-screen slot's fixed choices), "Put picture into BIOS
// image..." from the menu to the written image and the document, and a logo too large for its
// room simplified into a copy that fits.

#include "app/import_dialog.h"
#include "app/qt_picture_import.h"
#include "awbm/awbm_format.h"
#include "bios/lh5_packer.h"
#include "bios_images.h"
#include "import/import_picture.h"
#include "modal_watch.h"
#include "photo_picture.h"
#include "window_fixture.h"
#include "workflow/fit_messages.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace apptest {
namespace {

namespace made = logowerk::bios::test;
using logowerk::bios::SlotKind;

const Bytes Pci = made::typedModule(made::storedModule("pci32.rom", Bytes(4000, 0x3C)), 0x08000000);

// A 128 KiB image with the short fixture logo, its chain allowed to grow by room bytes.
Bytes tightImage(std::size_t room) {
    made::AwardImage image = made::award451({made::logoModule(made::short_logo_lzh), Pci});
    image.roomEnd = bios::readLayout(image.build())->logoChain.end + room;
    return image.build();
}

void clickOk(QWidget& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

class BiosPictureWindowTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        start();
        workflow->setPictureImport(pictureImport);
        workflow->setPictureForSlot(pictureImport);
    }

    QtPictureImport pictureImport;
};

TEST_F(BiosPictureWindowTest, TheDialogSaysHowThePackedLogoStandsToTheRoom) {
    const LoadedPicture picture =
        loadPicture(logowerk::testing::pngOf(logowerk::testing::photoLikePicture()));
    ASSERT_TRUE(picture.ok());
    ImportChoices start;
    start.shortLogo = true;
    const std::size_t packed = bios::packLh5(convertPicture(picture.working, start)).size();
    for (const std::size_t room : {packed + 10, packed - 10}) {
        ImportDialog dialog(picture, start, Language::English, nullptr,
                            SlotRoom{SlotKind::Logo, room});
        EXPECT_EQ(dialog.roomLine(),
                  QString::fromStdString(roomLineText(Language::English, packed, room)));
        // The logo slot never takes a full-screen picture.
        EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("fullScreen"))->isEnabled());
        // A change of choice is measured again.
        dialog.findChild<QRadioButton*>(QStringLiteral("tall"))->click();
        ImportChoices tall = start;
        tall.shortLogo = false;
        EXPECT_EQ(dialog.roomLine(),
                  QString::fromStdString(roomLineText(
                      Language::English,
                      bios::packLh5(convertPicture(picture.working, tall)).size(), room)));
    }

    // The full-screen slot: a full-screen picture and nothing else; German texts.
    ImportDialog full(picture, start, Language::German, nullptr,
                      SlotRoom{SlotKind::FullScreen, 100000});
    const ImportChoices chosen = full.choices();
    EXPECT_EQ(chosen.target, ImportTarget::Awbm);
    EXPECT_TRUE(chosen.fullScreen);
    for (const char* fixed : {"fullScreen", "epaLogo", "awbmPicture"})
        EXPECT_FALSE(full.findChild<QAbstractButton*>(QLatin1String(fixed))->isEnabled()) << fixed;
    EXPECT_TRUE(full.roomLine().startsWith(QStringLiteral("passt: ")))
        << full.roomLine().toStdString();

    // Without a slot there is no such line.
    ImportDialog plain(picture, start, Language::English);
    EXPECT_TRUE(plain.roomLine().isEmpty());
    EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("room")), nullptr);
}

TEST_F(BiosPictureWindowTest, TheLineOnTheRoomIsReadableBesideTheTallPreviewInBothLanguages) {
    const LoadedPicture picture =
        loadPicture(logowerk::testing::pngOf(logowerk::testing::photoLikePicture()));
    ASSERT_TRUE(picture.ok());
    ImportChoices start;
    start.shortLogo = true;
    // Room for the short logo: the dialog opens on a short line, and the tall logo's is longer.
    const std::size_t room = bios::packLh5(convertPicture(picture.working, start)).size();
    for (const Language language : {Language::English, Language::German}) {
        ImportDialog dialog(picture, start, language, nullptr, SlotRoom{SlotKind::Logo, room});
        dialog.show();
        QCoreApplication::processEvents();
        dialog.findChild<QRadioButton*>(QStringLiteral("tall"))->click();
        // The layout's request, then the resize it makes.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const auto* preview = dialog.findChild<QLabel*>(QStringLiteral("preview"));
        const auto* line = dialog.findChild<QLabel*>(QStringLiteral("room"));
        EXPECT_GE(preview->height(), preview->pixmap().height());
        EXPECT_GE(line->y(), preview->geometry().bottom()) << line->text().toStdString();
        EXPECT_GE(line->height(), line->heightForWidth(line->width()))
            << line->text().toStdString();
    }
}

TEST_F(BiosPictureWindowTest, APhotoGoesIntoATightImageSimplifiedAndBecomesTheDocument) {
    const Bytes original = tightImage(60);
    const std::size_t room = made::slotRoomOf(original, SlotKind::Logo);
    logowerk::testing::writeBytes(path("tight.bin"), original);
    logowerk::testing::writeBytes(path("photo.png"),
                                  logowerk::testing::pngOf(logowerk::testing::photoLikePicture()));
    dialogs.files = {path("tight.bin"), path("photo.png"), path("new.bin")};
    QString roomLine;
    whenModalShows([&](QWidget& modal) {
        auto* dialog = qobject_cast<ImportDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        roomLine = dialog->roomLine();
        // The slot holds a short logo: that is what is made.
        EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("short"))->isChecked());
        clickOk(*dialog);
    });
    control<QAction>("putPictureIntoBios")->trigger();

    EXPECT_TRUE(roomLine.endsWith(QStringLiteral("will be simplified to fit")))
        << roomLine.toStdString();
    const Bytes written = logowerk::testing::readBytes(path("new.bin"));
    const Bytes logo = made::slotContent(written, SlotKind::Logo);
    ASSERT_EQ(logo.size(), 1602U);
    EXPECT_LE(made::slotPackedSize(written, SlotKind::Logo), room);
    // Only the chain's room changed.
    EXPECT_TRUE(std::equal(written.begin() + 0x1A000, written.end(), original.begin() + 0x1A000));
    const auto messages = dialogs.of(DialogCall::Message);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text.rfind("Wrote " + path("new.bin") + ": simplified to fit (", 0), 0U)
        << messages[0].text;
    // The logo that went in is the document, one step after the empty start.
    EXPECT_EQ(Bytes(workflow->epaImage().begin(), workflow->epaImage().begin() + 1602), logo);
    EXPECT_EQ(workflow->logoVariant(), LogoVariant::Short);
    EXPECT_TRUE(workflow->controls().sichEpaEnabled);
}

TEST_F(BiosPictureWindowTest, ALogoTooLargeForItsRoomGoesInAsASimplifiedCopy) {
    const Bytes original = tightImage(300);
    const std::size_t room = made::slotRoomOf(original, SlotKind::Logo);
    // The photo as a tall dithered logo: far more than the room.
    ImportChoices choices;
    choices.dither = true;
    const Bytes big = convertPicture(logowerk::testing::photoLikePicture(), choices);
    ASSERT_GT(bios::packLh5(big).size(), room);

    const auto copy = pictureImport.fitLogoCopy(big, SlotKind::Logo, room);
    ASSERT_TRUE(copy.made);
    ASSERT_EQ(copy.made->file.size(), big.size());
    EXPECT_LE(bios::packLh5(copy.made->file).size(), room);
    EXPECT_TRUE(copy.made->simplification);

    // Nothing at all fits a room of a few bytes.
    const auto none = pictureImport.fitLogoCopy(big, SlotKind::Logo, 30);
    EXPECT_FALSE(none.made);
    ASSERT_TRUE(none.smallest);
    EXPECT_GT(*none.smallest, 30U);

    // An AWBM picture as well.
    ImportChoices awbm;
    awbm.target = ImportTarget::Awbm;
    awbm.dither = true;
    const Bytes picture = convertPicture(logowerk::testing::photoLikePicture(), awbm);
    const std::size_t packed = bios::packLh5(picture).size();
    const auto smaller = pictureImport.fitLogoCopy(picture, SlotKind::Logo, packed / 2);
    ASSERT_TRUE(smaller.made);
    EXPECT_EQ(awbm::readAwbm(smaller.made->file).picture->width, 136);
    EXPECT_LE(bios::packLh5(smaller.made->file).size(), packed / 2);
}

} // namespace
} // namespace apptest
