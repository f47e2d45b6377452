// The Qt side of the workflow's dialogs: filter texts become Qt name filters, the file dialog
// is set up as the request says, a cancel is told apart from a choice, and the message boxes
// carry their titles, texts, icons and buttons.

#include "app/qt_dialogs.h"
#include "modal_watch.h"
#include "workflow/main_workflow.h"
#include "workflow/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace apptest {
namespace {

using namespace logowerk;

TEST(QtNameFilters, MapsEachDescriptionAndPatternPair) {
    const struct {
        std::string filter;
        QStringList expected;
    } cases[] = {
        {epaFileFilter(Language::English), {"(*.epa)", "all Files (*.*)"}},
        {epaFileFilter(Language::German), {"(*.epa)", "Alle Dateien (*.*)"}},
        {bmpFileFilter(Language::German), {"(*.bmp)", "Alle Dateien (*.*)"}},
        {"Bitmap|*.bmp", {"Bitmap (*.bmp)"}},
        {"Pictures|*.bmp;*.png|", {"Pictures (*.bmp *.png)"}},
        {" Logos |*.epa|", {"Logos (*.epa)"}},
        {"A|*.a|B", {"A (*.a)"}},             // the incomplete last pair is dropped
        {"Empty||Real|*.r|", {"Real (*.r)"}}, // so is a pair without a pattern
        {"Broken|", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtNameFilters(c.filter), c.expected) << c.filter;
}

class FileDialogTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;
};

TEST_F(FileDialogTest, SetsUpTheRequestedDialog) {
    ASSERT_TRUE(folder.isValid());
    const struct {
        FileDialogKind kind;
        int entry;
        const char* selected;
    } cases[] = {
        {FileDialogKind::Open, 1, "(*.epa)"},
        {FileDialogKind::Save, 2, "all Files (*.*)"},
        {FileDialogKind::Open, 0, "(*.epa)"}, // out of range: the first
        {FileDialogKind::Save, 3, "(*.epa)"},
    };
    for (const auto& c : cases) {
        const FileDialogRequest request{epaFileFilter(Language::English), c.entry, "*.epa"};
        const auto dialog = makeFileDialog(request, c.kind, folder.path(), nullptr);
        const bool save = c.kind == FileDialogKind::Save;
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), save);
        EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
        EXPECT_EQ(dialog->nameFilters(), qtNameFilters(request.filter));
        EXPECT_EQ(dialog->selectedNameFilter(), QString::fromLatin1(c.selected)) << c.entry;
        EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()), QFileInfo(folder.path()));
        // Without a title of its own the dialog keeps Qt's, as the specified ones do.
        EXPECT_EQ(dialog->windowTitle(), save ? QStringLiteral("Save As") : QStringLiteral("Open"));
    }
    // A request's own title says what is asked.
    const auto titled =
        makeFileDialog({epaFileFilter(Language::German), 1, "", "Neue BIOS-Datei speichern unter"},
                       FileDialogKind::Save, folder.path(), nullptr);
    EXPECT_EQ(titled->windowTitle(), QStringLiteral("Neue BIOS-Datei speichern unter"));
}

TEST_F(FileDialogTest, InitialNameIsOfferedUnlessItIsAPattern) {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("logos")));
    const QString sub = folder.path() + QStringLiteral("/logos");
    const auto selectedName = [&](const std::string& initialName) {
        const auto dialog = makeFileDialog({bmpFileFilter(Language::English), 1, initialName},
                                           FileDialogKind::Save, folder.path(), nullptr);
        const QStringList files = dialog->selectedFiles();
        return std::make_pair(dialog->directory().absolutePath(),
                              files.isEmpty() ? QString() : QFileInfo(files[0]).fileName());
    };
    // A full name opens its folder with the name in the box.
    auto [dir, name] = selectedName((sub + QStringLiteral("/boot.EPA")).toStdString());
    EXPECT_EQ(QFileInfo(dir), QFileInfo(sub));
    EXPECT_EQ(name, QStringLiteral("boot.EPA"));
    // A bare name stays in the dialog's folder.
    std::tie(dir, name) = selectedName("boot.bmp");
    EXPECT_EQ(QFileInfo(dir), QFileInfo(folder.path()));
    EXPECT_EQ(name, QStringLiteral("boot.bmp"));
    // A pattern is not typed in: the selected filter already shows those files.
    std::tie(dir, name) = selectedName("*.bmp");
    EXPECT_NE(name, QStringLiteral("*.bmp"));
}

TEST_F(FileDialogTest, CancelIsToldApartFromAChoice) {
    ASSERT_TRUE(folder.isValid());
    QtDialogs dialogs;
    const FileDialogRequest request{epaFileFilter(Language::German), 1, "*.epa"};

    whenModalShows([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    EXPECT_EQ(dialogs.openFile(request), std::nullopt);

    // A typed name that names no file yet is handed back as it is, for open and save alike.
    const QString chosen = folder.path() + QStringLiteral("/new logo.epa");
    for (const bool save : {false, true}) {
        whenModalShows([&](QWidget& modal) {
            auto& dialog = static_cast<QFileDialog&>(modal);
            EXPECT_EQ(dialog.objectName(), QStringLiteral("CommonDialog1"));
            // Typed as a user would: selectFile() leaves the name box alone once the box has
            // the focus, which it gets at some moment after the dialog shows.
            auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameBox, nullptr);
            nameBox->setText(chosen);
            static_cast<QDialog&>(dialog).accept();
        });
        const auto answer = save ? dialogs.saveFile(request) : dialogs.openFile(request);
        EXPECT_EQ(answer, chosen.toStdString()) << (save ? "save" : "open");
    }
    // The next dialog opens in the folder of the last choice.
    whenModalShows([&](QWidget& modal) {
        EXPECT_EQ(QFileInfo(static_cast<QFileDialog&>(modal).directory().absolutePath()),
                  QFileInfo(folder.path()));
        static_cast<QDialog&>(modal).reject();
    });
    EXPECT_EQ(dialogs.saveFile(request), std::nullopt);
}

TEST(MessageBoxes, CarryTitleTextIconAndButtons) {
    QtDialogs dialogs;
    const struct {
        MessageIcon icon;
        QMessageBox::Icon expected;
    } icons[] = {{MessageIcon::None, QMessageBox::NoIcon},
                 {MessageIcon::Information, QMessageBox::Information},
                 {MessageIcon::Error, QMessageBox::Critical}};
    for (const auto& c : icons) {
        whenModalShows([&](QWidget& modal) {
            auto& box = static_cast<QMessageBox&>(modal);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Wrong Filesize - 12 bytes"));
            // Markup in a file name is shown as it is; CR LF becomes a line break.
            EXPECT_EQ(box.text(), QStringLiteral("<b>a</b>\nline two"));
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.icon(), c.expected);
            EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
            box.button(QMessageBox::Ok)->click();
        });
        dialogs.message("Wrong Filesize - 12 bytes", "<b>a</b>\r\nline two", c.icon);
    }

    const struct {
        const char* what;
        std::function<void(QMessageBox&)> answer;
        Answer expected;
    } answers[] = {
        {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, Answer::Yes},
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, Answer::No},
        {"Cancel", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); },
         Answer::Cancel},
        // Esc and the close box were No before, which let Exit end the program unsaved.
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, Answer::Cancel},
        {"close box", [](QMessageBox& box) { box.close(); }, Answer::Cancel},
    };
    for (const auto& c : answers) {
        whenModalShows([&](QWidget& modal) {
            auto& box = static_cast<QMessageBox&>(modal);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Logowerk"));
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            EXPECT_EQ(box.standardButtons(),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()),
                      box.button(QMessageBox::Yes));
            c.answer(box);
        });
        EXPECT_EQ(dialogs.question("Logowerk", "Save Changes to a.EPA ?"), c.expected) << c.what;
    }
}

TEST(MessageBoxes, AChoiceGivesTheIndexOfTheButtonPressedAndNothingForCancel) {
    QtDialogs dialogs;
    const std::vector<std::string> choices{"&Logo slot", "&Full-screen slot"};
    const auto pressChoice = [](int index) {
        return [index](QMessageBox& box) {
            QList<QAbstractButton*> offered;
            for (QAbstractButton* button : box.buttons())
                if (box.buttonRole(button) == QMessageBox::AcceptRole)
                    offered.push_back(button);
            ASSERT_EQ(offered.size(), 2);
            std::sort(offered.begin(), offered.end(), [](auto* a, auto* b) {
                return a->text() > b->text(); // "&Logo slot" before "&Full-screen slot"
            });
            offered[index]->click();
        };
    };
    const struct {
        const char* what;
        std::function<void(QMessageBox&)> answer;
        std::optional<std::size_t> expected;
    } answers[] = {
        {"first", pressChoice(0), 0},
        {"second", pressChoice(1), 1},
        {"Cancel", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); },
         std::nullopt},
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, std::nullopt},
        {"close box", [](QMessageBox& box) { box.close(); }, std::nullopt},
    };
    for (const auto& c : answers) {
        whenModalShows([&](QWidget& modal) {
            auto& box = static_cast<QMessageBox&>(modal);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Logowerk"));
            EXPECT_EQ(box.text(), QStringLiteral("<i>bios.bin</i> has two slots."));
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            EXPECT_EQ(box.defaultButton()->text(), QStringLiteral("&Logo slot"));
            c.answer(box);
        });
        EXPECT_EQ(dialogs.choose("Logowerk", "<i>bios.bin</i> has two slots.", choices), c.expected)
            << c.what;
    }
}

} // namespace
} // namespace apptest
