// Build-time tool: screenshots of the window program for the metainfo and the documentation.
// It builds the windows as main() does, on the offscreen platform, opens a logo the way a file
// named on the command line is opened, and saves what the windows draw.
// Usage: render_screenshots OUTPUT_FOLDER

#include "app/deferred_icon_style.h"
#include "app/large_view_window.h"
#include "app/main_window.h"
#include "app/pictures.h"
#include "app/qt_picture_loader.h"
#include "app/shell/window_layout.h"
#include "import/import_picture.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using logowerk::Answer;
using logowerk::FileDialogRequest;
using logowerk::MessageIcon;

// No dialog may come up while the screenshots are made: one would wait for a click that no
// build machine gives. It is answered as cancelled, and the tool fails with what it said.
class NoDialogs final : public logowerk::DialogsPort {
  public:
    std::optional<std::string> openFile(const FileDialogRequest&) override {
        return record("an open dialog");
    }
    std::optional<std::string> saveFile(const FileDialogRequest&) override {
        return record("a save dialog");
    }
    void message(const std::string& title, const std::string& text, MessageIcon) override {
        record(title + ": " + text);
    }
    Answer question(const std::string& title, const std::string& text) override {
        record(title + ": " + text);
        return Answer::No;
    }
    std::optional<std::size_t> choose(const std::string& title, const std::string& text,
                                      const std::vector<std::string>&) override {
        record(title + ": " + text);
        return std::nullopt;
    }
    void beep() override {}

    // Throws when a dialog came up since the last check.
    void check() const {
        if (!shown_.empty())
            throw std::runtime_error("a dialog came up: " + shown_);
    }

  private:
    std::nullopt_t record(const std::string& what) {
        if (shown_.empty())
            shown_ = what;
        return std::nullopt;
    }
    std::string shown_;
};

// The settings in memory: a build never reads or writes the user's own.
class MemorySettings final : public logowerk::SettingsStore {
  public:
    bool exists() override { return !values_.empty(); }
    std::optional<std::string> read(const std::string& name) override {
        const auto found = values_.find(name);
        return found == values_.end() ? std::nullopt : std::optional(found->second);
    }
    bool write(const std::string& name, const std::string& value) override {
        values_[name] = value;
        return true;
    }

  private:
    std::map<std::string, std::string> values_;
};

// Nor are the user's desktop files touched.
class NoAssociation final : public logowerk::DesktopAssociation {
  public:
    bool write(logowerk::AssociationStep) override { return true; }
};

// Runs the event loop until done() holds; false after ten seconds without.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.hasExpired(10000))
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QApplication::processEvents();
    return true;
}

// The logo shown: the program's icon made into a logo by the picture import, the same call
// the import dialog and logowerk-cli import make.
std::vector<std::uint8_t> logoBytes() {
    QImage picture(272, 252, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    logowerk::paintAppIcon(painter, QRectF(10, 0, 252, 252));
    painter.end();
    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    picture.save(&device, "PNG");
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                 static_cast<std::size_t>(png.size()));
    logowerk::ImportResult result = logowerk::importPicture(bytes, logowerk::ImportChoices{});
    if (!result.ok())
        throw std::runtime_error("the logo could not be made: " + result.error);
    return std::move(result.fileBytes);
}

void save(QWidget& widget, const QString& file) {
    if (!widget.grab().save(file, "PNG"))
        throw std::runtime_error("cannot write " + file.toStdString());
}

void makeScreenshots(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("no temporary folder");
    const QString logo = work.filePath(QStringLiteral("logowerk.epa"));
    const std::vector<std::uint8_t> bytes = logoBytes();
    QFile file(logo);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) !=
            qint64(bytes.size()) ||
        !file.flush())
        throw std::runtime_error("cannot write " + logo.toStdString());
    file.close();

    NoDialogs dialogs;
    MemorySettings settings;
    settings.write("sprache", "0"); // English first
    NoAssociation association;
    logowerk::QtPictureLoader pictures;
    logowerk::MainWorkflow workflow(dialogs, settings, association, pictures);
    workflow.setViewBackground(logowerk::buttonFaceColour());
    logowerk::MainWindow window(workflow, QStringLiteral(LOGOWERK_HOMEPAGE));
    workflow.startUp(QFile::encodeName(logo).toStdString());
    window.sync();
    window.show();
    window.activateWindow();
    // The logo named on the command line opens when the window is first active.
    if (!waitFor([&] { return !workflow.commandLinePending() && window.isActiveWindow(); }))
        throw std::runtime_error("the window did not open the logo");
    dialogs.check();
    save(window, folder + QStringLiteral("/main-window.png"));

    workflow.languageSelected(logowerk::Language::German);
    window.sync();
    QApplication::processEvents();
    save(window, folder + QStringLiteral("/main-window-de.png"));
    workflow.languageSelected(logowerk::Language::English);
    window.sync();

    window.showLargeView();
    logowerk::LargeViewWindow* large = window.largeViewWindow();
    auto* board = large->findChild<QCheckBox*>(QStringLiteral("boardDrawing"));
    if (board == nullptr)
        throw std::runtime_error("the large view has no board switch");
    board->click();
    if (!waitFor([&] { return large->isVisible(); }))
        throw std::runtime_error("the large view did not show");
    dialogs.check();
    save(*large, folder + QStringLiteral("/large-view-board.png"));
    large->close();
}

} // namespace

int main(int argc, char** argv) {
    // Drawn off screen: the tool must run on build machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    QApplication::setStyle(new logowerk::DeferredIconStyle(QApplication::style()->name()));
    QApplication::setWindowIcon(logowerk::appIcon());
    try {
        makeScreenshots(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "render_screenshots: %s\n", error.what());
        return 1;
    }
    return 0;
}
