#include "app/qt_dialogs.h"

#include "app/qt_text.h"
#include "app/shell/window_layout.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace logowerk {

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // Several patterns are separated by ";" in the filter text and by blanks in Qt's.
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        if (patterns.trimmed().isEmpty())
            continue;
        const QString bracketed = QLatin1Char('(') + patterns.trimmed() + QLatin1Char(')');
        if (description.endsWith(bracketed))
            filters << description;
        else if (description.isEmpty())
            filters << bracketed;
        else
            filters << description + QLatin1Char(' ') + bracketed;
    }
    return filters;
}

std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest& request, FileDialogKind kind,
                                            const QString& folder, QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName(QStringLiteral("CommonDialog1"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (!request.title.empty())
        dialog->setWindowTitle(qtText(request.title));
    // Any typed name is handed back as it is: the caller decides what a name that names no
    // file means, and a save never asks before replacing a file.
    dialog->setFileMode(QFileDialog::AnyFile);
    if (kind == FileDialogKind::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
    dialog->setDefaultSuffix(QString());

    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        const qsizetype entry = request.selectedEntry;
        dialog->selectNameFilter(filters[entry >= 1 && entry <= filters.size() ? entry - 1 : 0]);
    }

    dialog->setDirectory(folder);
    const QString name = qtFileName(request.initialName);
    const bool wildcard = name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
    if (!name.isEmpty() && !wildcard) {
        if (name.contains(QLatin1Char('/'))) {
            const QFileInfo initial(QDir(folder).absoluteFilePath(name));
            dialog->setDirectory(initial.absolutePath());
            dialog->selectFile(initial.fileName());
        } else {
            dialog->selectFile(name);
        }
    }
    return dialog;
}

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent), folder_(QDir::currentPath()) {}

std::optional<std::string> QtDialogs::openFile(const FileDialogRequest& request) {
    return runFileDialog(request, FileDialogKind::Open);
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogRequest& request) {
    return runFileDialog(request, FileDialogKind::Save);
}

std::optional<std::string> QtDialogs::runFileDialog(const FileDialogRequest& request,
                                                    FileDialogKind kind) {
    const auto dialog = makeFileDialog(request, kind, folder_, parent_);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    // Accepted without a name: an empty answer, which the workflow counts as no choice.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return std::string();
    const QString path = chosen.first();
    folder_ = QFileInfo(path).absolutePath();
    return fileNameBytes(path);
}

namespace {

// A message box held on its screen. Qt lets a box whose text it must break anywhere (a long
// file name) take the whole width of a small screen, its frame not counted, and sizes the box
// again when its style changes; each time, the box is narrowed to the screen with its frame
// and moved onto it.
class ScreenMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        holdOnScreen();
    }
    void resizeEvent(QResizeEvent* event) override {
        QMessageBox::resizeEvent(event);
        if (isVisible())
            holdOnScreen();
    }

  private:
    void holdOnScreen() {
        const QScreen* on = windowScreen(*this);
        if (on == nullptr)
            return;
        const QRect area = on->availableGeometry();
        const QMargins frame = frameMargins(*this);
        const int room = area.width() - frame.left() - frame.right();
        if (width() > room)
            setFixedSize(room, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(room)
                                                             : height());
        const QRect kept =
            keptInside(QRect(frameGeometry().topLeft(), size().grownBy(frame)), area);
        if (kept.topLeft() != frameGeometry().topLeft())
            move(kept.topLeft());
    }
};

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtDialogs::message(const std::string& title, const std::string& text, MessageIcon icon) {
    ScreenMessageBox box(qtIcon(icon), qtText(title), qtText(text), QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("MessageBox"));
    // File names go into these texts; none of them may be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Answer QtDialogs::question(const std::string& title, const std::string& text) {
    // Cancel is Qt's own button, in Qt's words in either language.
    ScreenMessageBox box(QMessageBox::Question, qtText(title), qtText(text),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setObjectName(QStringLiteral("QuestionBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Esc and the close box leave everything as it was.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return Answer::No;
    return Answer::Cancel;
}

std::optional<std::size_t> QtDialogs::choose(const std::string& title, const std::string& text,
                                             const std::vector<std::string>& choices) {
    ScreenMessageBox box(QMessageBox::Question, qtText(title), qtText(text), QMessageBox::Cancel,
                         parent_);
    box.setObjectName(QStringLiteral("ChoiceBox"));
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> buttons;
    for (const std::string& choice : choices)
        buttons.push_back(box.addButton(qtText(choice), QMessageBox::AcceptRole));
    if (!buttons.empty())
        box.setDefaultButton(buttons.front());
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    if (pressed == buttons.end())
        return std::nullopt;
    return static_cast<std::size_t>(pressed - buttons.begin());
}

void QtDialogs::beep() {
    QApplication::beep();
}

} // namespace logowerk
