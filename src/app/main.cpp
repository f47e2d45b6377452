// logowerk: the window program. It wires the Qt side of the ports into the workflow, starts
// it up with the command line and shows the main window.

#include "app/deferred_icon_style.h"
#include "app/main_window.h"
#include "app/pictures.h"
#include "app/qt_dialogs.h"
#include "app/qt_picture_import.h"
#include "app/qt_picture_loader.h"
#include "app/shell/qt_settings_store.h"
#include "app/shell/window_layout.h"
#include "app/shell/xdg_association.h"
#include "licence_notice.h"

#include <QApplication>
#include <QStyle>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <utility>

namespace {

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Whether the X display can be reached. Qt ends the process with a toolkit message when its
// display cannot be opened, so this is found out first. The X connection library is looked
// up at run time: the X platform plugin loads it anyway, and where it is missing Qt itself
// reports the problem best. The probe's connection stays open until Qt has made its own: an
// X server that sees its last client go may reset itself, and Qt's connection would then
// wait for the reset.
class DisplayProbe {
  public:
    DisplayProbe() = default;
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;
    ~DisplayProbe() { close(); }

    // Connects to the display named by DISPLAY; whether that worked (true also where the
    // connection library is missing).
    bool reachable() {
        if (!environmentSet("DISPLAY"))
            return false;
        xcb_ = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
        if (xcb_ == nullptr)
            return true;
        using Connect = void* (*)(const char*, int*);
        using HasError = int (*)(void*);
        const auto connect = reinterpret_cast<Connect>(dlsym(xcb_, "xcb_connect"));
        const auto hasError = reinterpret_cast<HasError>(dlsym(xcb_, "xcb_connection_has_error"));
        disconnect_ = reinterpret_cast<Disconnect>(dlsym(xcb_, "xcb_disconnect"));
        if (!connect || !hasError || !disconnect_)
            return true;
        connection_ = connect(nullptr, nullptr);
        return hasError(connection_) == 0;
    }

    // Ends the probe's connection, if any.
    void close() {
        if (connection_ != nullptr)
            disconnect_(connection_);
        connection_ = nullptr;
        if (xcb_ != nullptr)
            dlclose(xcb_);
        xcb_ = nullptr;
    }

  private:
    using Disconnect = void (*)(void*);
    void* xcb_ = nullptr;
    void* connection_ = nullptr;
    Disconnect disconnect_ = nullptr;
};

// A display is needed only by the X platform, which Qt picks when no other is asked for
// and no Wayland session is there.
bool displayAvailable(int argc, char** argv, DisplayProbe& probe) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return std::strncmp(argv[i + 1], "xcb", 3) != 0 || probe.reachable();
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && platform[0] != '\0' && std::strncmp(platform, "xcb", 3) != 0)
        return true;
    if ((platform == nullptr || platform[0] == '\0') && environmentSet("WAYLAND_DISPLAY"))
        return true;
    return probe.reachable();
}

// Runs work once, from the event loop, after widget has been painted for the first time.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget& widget, std::function<void()> work) : work_(std::move(work)) {
        widget.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && work_) {
            watched->removeEventFilter(this);
            // Queued: the paint in progress reaches the screen first.
            QTimer::singleShot(0, this, std::exchange(work_, nullptr));
        }
        return false;
    }

  private:
    std::function<void()> work_;
};

} // namespace

int main(int argc, char** argv) {
    // The version and the licence, as logowerk-cli prints them; no display is needed for it.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        const std::string text =
            logowerk::MainWorkflow::versionText() + '\n' + logowerk::LicenceNotice;
        if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fputs("logowerk: cannot write to the standard output\n", stderr);
            return 1;
        }
        return 0;
    }

    DisplayProbe probe;
    if (!displayAvailable(argc, argv, probe)) {
        std::fputs("logowerk: the window needs a display and none could be opened; "
                   "logowerk-cli does the conversions without one (see logowerk-cli --help)\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    probe.close();
    QApplication::setStyle(new logowerk::DeferredIconStyle(QApplication::style()->name()));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(logowerk::ApplicationId));

    // Qt has taken its own options out of argv; the rest, joined by one blank, is the
    // command line the start-up reads. The bytes stay as given, so any file name survives.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }

    logowerk::QtDialogs dialogs;
    logowerk::QtSettingsStore settings;
    logowerk::XdgAssociation association(QCoreApplication::applicationFilePath());
    logowerk::QtPictureLoader pictures;
    logowerk::MainWorkflow workflow(dialogs, settings, association, pictures);
    workflow.setViewBackground(logowerk::buttonFaceColour());

    logowerk::MainWindow window(workflow, QStringLiteral(LOGOWERK_HOMEPAGE));
    dialogs.setParentWidget(&window);
    logowerk::QtPictureImport pictureImport(&window);
    workflow.setPictureImport(pictureImport);
    workflow.setPictureForSlot(pictureImport);
    workflow.startUp(commandLine);
    window.sync();
    window.show();
    // Asked for, not waited for: without a window manager (a bare X server) nothing else
    // would make the window active, and the command-line file opens at its activation.
    window.activateWindow();
    // Handing the icon to the X server converts it at seven sizes, some 3 ms the window's
    // first picture need not wait for: it follows that picture.
    AfterFirstPaint setIcon(*window.centralWidget(),
                            [] { QApplication::setWindowIcon(logowerk::appIcon()); });
    return app.exec();
}
