#pragma once
// The main window Form1: every control at its place, showing the workflow's state. Each
// widget event goes to one workflow function; afterwards sync() copies the workflow's
// controls into the widgets. The window itself decides nothing.

#include "app/large_view_window.h"
#include "app/qt_translation.h"
#include "app/shell/about_window.h"
#include "app/shell/readme_window.h"
#include "workflow/language_table.h"
#include "workflow/main_workflow.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QAction;
class QMenu;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace logowerk {

class LinkLabel;
class LogoView;
class SwatchButton;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // workflow: started up or not; the window shows its controls as they are now and
    // whenever sync() is called. homepage: HomepageAddress.
    MainWindow(MainWorkflow& workflow, const QString& homepage, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the workflow's current controls in the widgets (texts of the chosen language,
    // enabled and checked states, labels and their places, the preview, the view, the
    // read-me window).
    void sync();

    // Opens the large view, or brings it to the front when it is open.
    void showLargeView();

    // The companion windows while they exist.
    LargeViewWindow* largeViewWindow() const { return largeView_; }
    AboutWindow* aboutWindow() const { return about_; }
    ReadmeWindow* readmeWindow() const { return readme_; }

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls(const QString& homepage);
    void buildMenus();
    // A menu after "&About", and an entry of it: its texts follow the language; an entry
    // with an enabled test is enabled only while the test holds, checked at every sync().
    QMenu* addMenu(const char* name, const MenuText& text);
    QAction* addEntry(QMenu* menu, const char* name, const MenuText& text,
                      const QList<QKeySequence>& shortcuts, std::function<void()> run,
                      std::function<bool()> enabled = {});
    void connectControls();
    void applyLanguage(Language language);
    void showPreview();
    void showAbout();
    void exitClicked();
    // Runs one workflow action, then shows its outcome.
    template <typename... Args>
    void forward(void (MainWorkflow::*action)(Args...), std::type_identity_t<Args>... args);

    MainWorkflow& workflow_;
    QString homepage_;

    LogoView* picture1_ = nullptr;
    QLabel* epaNameAnzeige_ = nullptr;
    QLabel* koordinaten_ = nullptr;
    QFrame* farbauswahl_ = nullptr;
    SwatchButton* farbAuswahlBalken_ = nullptr;
    std::array<SwatchButton*, 16> option1_{};
    QButtonGroup* palette_ = nullptr;
    QLabel* picture2_ = nullptr;
    QLabel* label1_ = nullptr;
    LinkLabel* lblHyperlink_ = nullptr;
    QLabel* showBmpImage_ = nullptr;
    QLabel* bmpNameAnzeige_ = nullptr;
    QLabel* picBild_ = nullptr;
    QCheckBox* backup_ = nullptr;
    QCheckBox* inversCheck_ = nullptr;
    QCheckBox* saveCheck_ = nullptr;
    QCheckBox* showRaster_ = nullptr;
    QPushButton* endeCommand_ = nullptr;
    QPushButton* ladeEpaCommand_ = nullptr;
    QPushButton* sichEpaCommand_ = nullptr;
    QPushButton* epaToBmp_ = nullptr;
    QToolButton* deutsch_ = nullptr;
    QToolButton* american_ = nullptr;
    QPushButton* logowerk_ = nullptr;
    QPushButton* ladeBmpCommand_ = nullptr;
    QPushButton* info_ = nullptr;

    struct MenuShown {
        QMenu* menu;
        const MenuText* text;
    };
    struct EntryShown {
        QAction* action;
        const MenuText* text;
        std::function<bool()> enabled;
    };
    std::vector<MenuShown> menus_;
    std::vector<EntryShown> entries_;
    QAction* largeViewEntry_ = nullptr;
    // Ctrl+O, which clicks Load EPA, in the large view too (it has its own Ctrl+S).
    QList<QAction*> buttonShortcuts_;

    QPointer<LargeViewWindow> largeView_;
    QPointer<AboutWindow> about_;
    QPointer<ReadmeWindow> readme_;

    QtTranslation qtTranslation_;
    std::optional<Language> shownLanguage_;
    // The file whose picture the preview shows; nullopt when it must be decoded again.
    std::optional<std::string> shownPreview_ = std::string();
    bool placed_ = false;
};

} // namespace logowerk
