#include "app/main_window.h"

#include "app/file_drops.h"
#include "app/hover_focus.h"
#include "app/logo_view.h"
#include "app/main_window_layout.h"
#include "app/picture_option_button.h"
#include "app/pictures.h"
#include "app/qt_picture_loader.h"
#include "app/qt_text.h"
#include "app/shell/about_window.h"
#include "app/shell/fonts.h"
#include "app/shell/hand_cursor.h"
#include "app/shell/link_label.h"
#include "app/shell/readme_window.h"
#include "app/shell/window_layout.h"
#include "app/swatch_button.h"
#include "editor/palette.h"
#include "editor/readout.h"
#include "workflow/language_table.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <tuple>
#include <type_traits>
#include <utility>

namespace logowerk {
namespace {

// The client area below the menu bar. It holds the bottom row of buttons (down to 5685
// twips) with the same margin as the other edges.
constexpr int ClientWidthTwips = 9030;
constexpr int ClientHeightTwips = 5835;

QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

QRect twipsRect(const ControlPlace& place) {
    return twipsRect(place.left, place.top, place.width, place.height);
}

// A widget named after its place and put there.
template <typename Widget> Widget* make(QWidget* parent, const ControlPlace& place) {
    auto* widget = new Widget(parent);
    widget->setObjectName(
        QLatin1String(place.name.data(), static_cast<qsizetype>(place.name.size())));
    widget->setGeometry(twipsRect(place));
    return widget;
}

QFont withPointSize(QFont font, qreal points, bool bold) {
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A language button's picture, sharp at the usual device pixel ratios.
QIcon mapIcon(Picture picture) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(windowPicture(picture, ratio));
    return icon;
}

// Every character the coordinate read-out shows: its three captions, signs and digits. Its
// columns line up only if they all have the same advance.
QString readoutCharacters() {
    QString text = qtText(readoutText(0, 0, {0, 0}, Grid::Shown));
    text.remove(u'\n');
    return text + QStringLiteral("-0123456789");
}

} // namespace

MainWindow::MainWindow(MainWorkflow& workflow, const QString& homepage, QWidget* parent)
    : QMainWindow(parent), workflow_(workflow), homepage_(homepage) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qtTableText(WindowCaption));
    // A fixed dialog border: a close box, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls(homepage);
    buildMenus();
    connectControls();
    acceptFileDrops(*this,
                    [this](const std::string& path) { forward(&MainWorkflow::fileDropped, path); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    sync();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls(const QString& homepage) {
    QAction* about = menuBar()->addAction(qtTableText(AboutMenuCaption));
    about->setObjectName(QStringLiteral("about"));
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips(ClientWidthTwips), twips(ClientHeightTwips));
    QPalette face = client->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    client->setPalette(face);
    client->setAutoFillBackground(true);
    // The desktop's sans font, narrowed towards the width of the small dialog font the
    // captions were measured for, so that "E&PA Backup" fits its box.
    QFont sans = QApplication::font();
    sans.setStretch(QFont::SemiCondensed);
    const QFont dialogFont = withPointSize(sans, 8.25, false);
    const QFont boldFont = withPointSize(dialogFont, 8.25, true);
    client->setFont(dialogFont);
    setCentralWidget(client);

    QPalette menuBackground = client->palette();
    menuBackground.setColor(QPalette::Window, menuColour());

    picture1_ = new LogoView(workflow_, client);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->move(twips(placeOf("Picture1").left), twips(placeOf("Picture1").top));

    epaNameAnzeige_ = make<QLabel>(client, placeOf("EpaNameAnzeige"));
    epaNameAnzeige_->setAlignment(Qt::AlignCenter);
    epaNameAnzeige_->setPalette(menuBackground);
    epaNameAnzeige_->setAutoFillBackground(true);

    koordinaten_ = make<QLabel>(client, placeOf("Koordinaten"));
    // The read-out is empty until the pointer moves over the view, so the font whose
    // characters line up is looked for (which loads fonts to measure them) once the window
    // is on screen; until then the named font stands, unmeasured.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    koordinaten_->setFont(withPointSize(courier, 8.25, false));
    QTimer::singleShot(0, koordinaten_, [readout = koordinaten_] {
        readout->setFont(
            fixedPitchFont({QStringLiteral("Courier New")}, 8.25, readoutCharacters()));
    });
    QPalette blue = koordinaten_->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    koordinaten_->setPalette(blue);
    koordinaten_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    farbauswahl_ = make<QFrame>(client, placeOf("Farbauswahl"));
    farbauswahl_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    farbauswahl_->setPalette(menuBackground);
    farbauswahl_->setAutoFillBackground(true);

    farbAuswahlBalken_ = new SwatchButton(SwatchButton::Look::Flat, farbauswahl_);
    farbAuswahlBalken_->setObjectName(QStringLiteral("FarbAuswahlBalken"));
    farbAuswahlBalken_->setGeometry(twipsRect(placeOf("FarbAuswahlBalken")));
    farbAuswahlBalken_->setEnabled(false);

    palette_ = new QButtonGroup(this);
    palette_->setExclusive(true);
    for (int i = 0; i < PaletteSize; ++i) {
        auto* button = new SwatchButton(SwatchButton::Look::Raised, farbauswahl_);
        button->setObjectName(QStringLiteral("Option1_%1").arg(i));
        const int column = i % 8;
        const int top = i < 8 ? 600 : 960;
        button->setGeometry(twipsRect(120 + 240 * column, top, 252, 252));
        button->setCheckable(true);
        button->setColour(LogoPalette[static_cast<std::size_t>(i)]);
        palette_->addButton(button, i);
        option1_[static_cast<std::size_t>(i)] = button;
    }

    picture2_ = make<QLabel>(client, placeOf("Picture2"));
    picture2_->setPixmap(
        windowPicture(Picture::TitleBanner, std::max<qreal>(1.0, devicePixelRatioF())));

    label1_ = make<QLabel>(client, placeOf("Label1"));
    label1_->setFont(withPointSize(dialogFont, 9.75, true));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setText(QString::fromStdString(MainWorkflow::versionLabel()));
    label1_->adjustSize();

    // Named and sized to its text by itself.
    lblHyperlink_ = new LinkLabel(homepage, client);
    lblHyperlink_->move(twips(placeOf("lblHyperlink").left), twips(placeOf("lblHyperlink").top));

    showBmpImage_ = make<QLabel>(client, placeOf("ShowBmp_image"));
    showBmpImage_->setFrameStyle(QFrame::Box | QFrame::Plain);
    showBmpImage_->setLineWidth(1);
    showBmpImage_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    bmpNameAnzeige_ = make<QLabel>(client, placeOf("BmpNameAnzeige"));
    bmpNameAnzeige_->setAlignment(Qt::AlignCenter);

    picBild_ = make<QLabel>(client, placeOf("PicBild"));
    picBild_->setPixmap(handCursor().pixmap());
    picBild_->hide();

    const auto checkBox = [&](const ControlPlace& place) {
        auto* box = make<QCheckBox>(client, place);
        // The box sits right of its text.
        box->setLayoutDirection(Qt::RightToLeft);
        return box;
    };
    backup_ = checkBox(placeOf("Backup"));
    backup_->setText(qtTableText(BackupCaption));
    inversCheck_ = checkBox(placeOf("InversCheck"));
    saveCheck_ = checkBox(placeOf("SaveCheck"));
    showRaster_ = checkBox(placeOf("ShowRaster"));

    const auto button = [&](const ControlPlace& place, bool bold) {
        auto* pushButton = make<QPushButton>(client, place);
        // Enter acts on the focused button, as the space bar does.
        pushButton->setAutoDefault(true);
        if (bold)
            pushButton->setFont(boldFont);
        return pushButton;
    };
    endeCommand_ = button(placeOf("Ende_Command"), true);
    ladeEpaCommand_ = button(placeOf("LadeEpa_Command"), false);
    sichEpaCommand_ = button(placeOf("SichEpa_Command"), false);
    epaToBmp_ = button(placeOf("EpaToBmp"), true);
    epaToBmp_->setText(qtTableText(EpaToBmpCaption));
    logowerk_ = button(placeOf("Logowerk"), true);
    logowerk_->setText(qtTableText(LogowerkCaption));
    ladeBmpCommand_ = button(placeOf("LadeBmp_Command"), false);
    info_ = button(placeOf("Info"), true);
    info_->setText(qtTableText(InfoCaption));

    const auto languageButton = [&](const ControlPlace& place, Picture picture, const char* tip) {
        auto* tool = make<PictureOptionButton>(client, place);
        tool->setIconSize(pictureSize(picture));
        tool->setIcon(mapIcon(picture));
        tool->setToolTip(qtTableText(tip));
        return tool;
    };
    deutsch_ = languageButton(placeOf("Deutsch"), Picture::GermanyMap, DeutschTip);
    american_ = languageButton(placeOf("American"), Picture::UnitedStatesMap, AmericanTip);
    auto* languages = new QButtonGroup(this);
    languages->setExclusive(true);
    languages->addButton(deutsch_);
    languages->addButton(american_);

    // The seven bottom buttons take the focus when the mouse moves over them.
    auto* hover = new HoverFocus(this);
    for (QPushButton* bottom : {endeCommand_, ladeEpaCommand_, sichEpaCommand_, epaToBmp_,
                                logowerk_, ladeBmpCommand_, info_})
        hover->watch(*bottom);
}

void MainWindow::buildMenus() {
    // One line per entry; the texts come from the language tables.
    QMenu* edit = addMenu("edit", EditMenuText);
    addEntry(
        edit, "undo", UndoText, {QKeySequence(Qt::CTRL | Qt::Key_Z)},
        [this] { forward(&MainWorkflow::undoClicked); }, [this] { return workflow_.canUndo(); });
    addEntry(
        edit, "redo", RedoText,
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [this] { forward(&MainWorkflow::redoClicked); }, [this] { return workflow_.canRedo(); });
    edit->addSeparator();
    largeViewEntry_ = addEntry(edit, "largeView", LargeViewMenuText, {QKeySequence(Qt::Key_F3)},
                               [this] { showLargeView(); });
    edit->addSeparator();
    addEntry(edit, "importPicture", ImportPictureText, {QKeySequence(Qt::CTRL | Qt::Key_I)},
             [this] { forward(&MainWorkflow::importPictureClicked); });
    addEntry(edit, "pastePicture", PastePictureText, {QKeySequence(Qt::CTRL | Qt::Key_V)},
             [this] { forward(&MainWorkflow::pastePictureClicked); });

    QMenu* bios = addMenu("bios", BiosMenuText);
    addEntry(bios, "logoFromBios", LogoFromBiosText, {},
             [this] { forward(&MainWorkflow::logoFromBiosClicked); });
    addEntry(
        bios, "putLogoIntoBios", PutLogoIntoBiosText, {},
        [this] { forward(&MainWorkflow::putLogoIntoBiosClicked); },
        [this] { return workflow_.canPutLogoIntoBios(); });
    addEntry(bios, "putPictureIntoBios", PutPictureIntoBiosText, {},
             [this] { forward(&MainWorkflow::putPictureIntoBiosClicked); });

    // The usual keys for opening and saving do what the two buttons do, and nothing while the
    // button is off; for an AWBM picture Ctrl+S saves the picture, as the large view's Save
    // does, which has the key of its own there.
    auto* open = new QAction(this);
    open->setObjectName(QStringLiteral("loadEpaShortcut"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, ladeEpaCommand_, &QPushButton::click);
    addAction(open);
    buttonShortcuts_.push_back(open);
    auto* save = new QAction(this);
    save->setObjectName(QStringLiteral("saveEpaShortcut"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { forward(&MainWorkflow::saveClicked); });
    addAction(save);
}

QMenu* MainWindow::addMenu(const char* name, const MenuText& text) {
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(QLatin1String(name));
    menus_.push_back({menu, &text});
    return menu;
}

QAction* MainWindow::addEntry(QMenu* menu, const char* name, const MenuText& text,
                              const QList<QKeySequence>& shortcuts, std::function<void()> run,
                              std::function<bool()> enabled) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(shortcuts);
    connect(action, &QAction::triggered, this, std::move(run));
    entries_.push_back({action, &text, std::move(enabled)});
    return action;
}

template <typename... Args>
void MainWindow::forward(void (MainWorkflow::*action)(Args...),
                         std::type_identity_t<Args>... args) {
    (workflow_.*action)(args...);
    sync();
}

void MainWindow::connectControls() {
    connect(picture1_, &LogoView::forwarded, this, &MainWindow::sync);
    connect(palette_, &QButtonGroup::idClicked, this,
            [this](int id) { forward(&MainWorkflow::colourSelected, id); });
    connect(deutsch_, &QToolButton::clicked, this,
            [this] { forward(&MainWorkflow::languageSelected, Language::German); });
    connect(american_, &QToolButton::clicked, this,
            [this] { forward(&MainWorkflow::languageSelected, Language::English); });
    // clicked, not toggled: only the user's changes are events; sync() sets states quietly.
    for (const auto& [box, action] : {std::pair{backup_, &MainWorkflow::backupToggled},
                                      std::pair{inversCheck_, &MainWorkflow::inversToggled},
                                      std::pair{saveCheck_, &MainWorkflow::saveCheckToggled},
                                      std::pair{showRaster_, &MainWorkflow::showRasterClicked}})
        connect(box, &QCheckBox::clicked, this, [this, action](bool on) { forward(action, on); });
    // Every load shows its picture afresh, also one under the name already shown: the file
    // may have been edited since. Connected first, so it runs before the load.
    connect(ladeBmpCommand_, &QPushButton::clicked, this, [this] { shownPreview_.reset(); });
    for (const auto& [button, action] :
         {std::pair{ladeEpaCommand_, &MainWorkflow::loadEpaClicked},
          std::pair{sichEpaCommand_, &MainWorkflow::saveEpaClicked},
          std::pair{ladeBmpCommand_, &MainWorkflow::loadBitmapClicked},
          std::pair{logowerk_, &MainWorkflow::convertClicked},
          std::pair{epaToBmp_, &MainWorkflow::writeBitmapClicked},
          std::pair{info_, &MainWorkflow::infoClicked}})
        connect(button, &QPushButton::clicked, this, [this, action] { forward(action); });
    connect(endeCommand_, &QPushButton::clicked, this, &MainWindow::exitClicked);
}

void MainWindow::applyLanguage(Language language) {
    const LanguageColumn& column = languageColumn(language);
    endeCommand_->setText(qtTableText(column.endeCaption));
    ladeEpaCommand_->setText(qtTableText(column.ladeEpaCaption));
    sichEpaCommand_->setText(qtTableText(column.sichEpaCaption));
    ladeBmpCommand_->setText(qtTableText(column.ladeBmpCaption));
    saveCheck_->setText(qtTableText(column.saveCheckCaption));
    inversCheck_->setText(qtTableText(column.inversCaption));
    showRaster_->setText(qtTableText(column.showRasterCaption));

    farbauswahl_->setToolTip(qtTableText(column.farbauswahlTip));
    for (SwatchButton* option : option1_)
        option->setToolTip(qtTableText(column.option1Tip));
    logowerk_->setToolTip(qtTableText(column.logowerkTip));
    epaToBmp_->setToolTip(qtTableText(column.epaToBmpTip));
    ladeEpaCommand_->setToolTip(qtTableText(column.ladeEpaTip));
    ladeBmpCommand_->setToolTip(qtTableText(column.ladeBmpTip));
    sichEpaCommand_->setToolTip(qtTableText(column.sichEpaTip));
    endeCommand_->setToolTip(qtTableText(column.endeTip));
    info_->setToolTip(qtTableText(column.infoTip));
    backup_->setToolTip(qtTableText(column.backupTip));
    saveCheck_->setToolTip(qtTableText(column.saveCheckTip));
    inversCheck_->setToolTip(qtTableText(column.inversTip));
    showRaster_->setToolTip(qtTableText(column.showRasterTip));
    picture2_->setToolTip(qtTableText(column.picture2TipPrefix) + homepage_);

    for (const MenuShown& shown : menus_)
        shown.menu->setTitle(qtTableText(shown.text->in(language)));
    for (const EntryShown& shown : entries_)
        shown.action->setText(qtTableText(shown.text->in(language)));
    // From the first showing on: before it the window passes through its designed German
    // state, and a start in English must not read Qt's German on the way.
    if (isVisible())
        qtTranslation_.follow(language);
    shownLanguage_ = language;
}

void MainWindow::sync() {
    const Controls& controls = workflow_.controls();

    if (shownLanguage_ != controls.language)
        applyLanguage(controls.language);
    deutsch_->setChecked(controls.language == Language::German);
    american_->setChecked(controls.language == Language::English);

    sichEpaCommand_->setEnabled(controls.sichEpaEnabled);
    epaToBmp_->setEnabled(controls.epaToBmpEnabled);
    logowerk_->setEnabled(controls.logowerkEnabled);
    inversCheck_->setEnabled(controls.inversEnabled);
    info_->setEnabled(controls.infoEnabled);
    for (const EntryShown& shown : entries_)
        if (shown.enabled)
            shown.action->setEnabled(shown.enabled());

    backup_->setChecked(controls.backupChecked);
    inversCheck_->setChecked(controls.inversChecked);
    saveCheck_->setChecked(controls.saveChecked);
    showRaster_->setChecked(controls.showRasterChecked);

    const auto colour = static_cast<std::size_t>(controls.selectedColour);
    option1_[colour]->setChecked(true);
    farbAuswahlBalken_->setColour(LogoPalette[colour]);

    picture1_->sync();
    if (largeView_)
        largeView_->sync();
    epaNameAnzeige_->setText(qtFileName(controls.epaNameAnzeige));
    epaNameAnzeige_->adjustSize();
    epaNameAnzeige_->move(twips(placeOf("EpaNameAnzeige").left), twips(controls.epaNameAnzeigeTop));
    koordinaten_->setText(qtText(controls.koordinaten));

    showPreview();
    bmpNameAnzeige_->setText(qtFileName(controls.bmpNameAnzeige));
    bmpNameAnzeige_->adjustSize();
    bmpNameAnzeige_->move(twips(placeOf("BmpNameAnzeige").left), twips(controls.bmpNameAnzeigeTop));

    if (controls.readmeOpen && !readme_) {
        readme_ =
            new ReadmeWindow(QString::fromStdString(MainWorkflow::versionLabel()), homepage_, this);
        connect(readme_, &ReadmeWindow::closed, this,
                [this] { forward(&MainWorkflow::readmeClosed); });
        readme_->show();
    }
}

void MainWindow::showPreview() {
    const Controls& controls = workflow_.controls();
    if (shownPreview_ == controls.previewFile)
        return;
    shownPreview_ = controls.previewFile;
    if (controls.previewFile.empty()) {
        // An emptied image control keeps its size; only its picture goes.
        showBmpImage_->clear();
        return;
    }
    const auto picture = decodePicture(controls.previewFile);
    showBmpImage_->setPixmap(picture ? QPixmap::fromImage(*picture) : QPixmap());
    // The picture at its natural size inside a one-pixel border.
    const int frame = 2 * showBmpImage_->frameWidth();
    showBmpImage_->resize(controls.previewSize.width + frame, controls.previewSize.height + frame);
}

void MainWindow::showLargeView() {
    if (!largeView_) {
        largeView_ = new LargeViewWindow(workflow_, this);
        connect(largeView_, &LargeViewWindow::forwarded, this, &MainWindow::sync);
        // The menus' shortcuts (undo, redo, ...) and Ctrl+O work while the large view has the
        // focus too; there F3 closes it instead of opening it, and its own Save takes Ctrl+S.
        for (const MenuShown& shown : menus_)
            for (QAction* action : shown.menu->actions())
                if (action != largeViewEntry_)
                    largeView_->addAction(action);
        largeView_->addActions(buttonShortcuts_);
        acceptFileDrops(*largeView_, [this](const std::string& path) {
            forward(&MainWorkflow::fileDropped, path);
        });
    }
    largeView_->show();
    largeView_->raise();
    largeView_->activateWindow();
}

void MainWindow::showAbout() {
    if (!about_)
        about_ =
            new AboutWindow(QString::fromStdString(MainWorkflow::versionLabel()), homepage_, this);
    about_->present();
}

void MainWindow::exitClicked() {
    const bool ends = workflow_.exitClicked();
    sync();
    if (ends)
        close();
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // After the activation has been handled: the open may show a modal message box.
        QTimer::singleShot(0, this, [this] { forward(&MainWorkflow::activated); });
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        centreOnParent(*this);
    }
    qtTranslation_.follow(workflow_.controls().language);
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Leaving by the close box stores nothing, and asks only where work would be lost;
    // either way the companion windows go with the main window.
    const bool closes = workflow_.closeBoxClicked();
    sync();
    if (!closes) {
        event->ignore();
        return;
    }
    if (largeView_)
        largeView_->close();
    if (readme_)
        readme_->close();
    if (about_)
        about_->close();
    event->accept();
}

} // namespace logowerk
