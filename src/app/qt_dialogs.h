#pragma once
// The workflow's dialogs on Qt: the non-native QFileDialog (the same everywhere, and typeable
// by the end-to-end tests), QMessageBox and the system beep.

#include "workflow/ports.h"

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

namespace logowerk {

// Qt name filters for a filter text "description|pattern|description|pattern|": one entry
// per pair, in order. A description that already ends in "(pattern)" is taken as it is, so
// the list shows exactly that text; otherwise " (pattern)" is appended so that Qt can find
// the pattern. An incomplete last pair and empty entries are dropped.
QStringList qtNameFilters(const std::string& filter);

enum class FileDialogKind { Open, Save };

// The dialog for a request, set up but not shown: non-native, no default suffix, the
// request's title when it has one, the request's entry selected (the first when it is out
// of range), and for Save no question
// before an existing file is replaced. It opens in folder, or in the folder of an
// initialName with a folder part. An initialName holding a wildcard ("*.epa") is not typed
// into the name box: the selected entry already shows just those files.
std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest& request, FileDialogKind kind,
                                            const QString& folder, QWidget* parent);

class QtDialogs final : public DialogsPort {
  public:
    explicit QtDialogs(QWidget* parent = nullptr);

    // The window the dialogs and boxes are modal to; may be set after construction.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    // The dialog opens in the folder of the last file chosen (the working folder at first)
    // and returns the chosen file's absolute path, or nullopt when it was cancelled.
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    void message(const std::string& title, const std::string& text, MessageIcon icon) override;
    Answer question(const std::string& title, const std::string& text) override;
    std::optional<std::size_t> choose(const std::string& title, const std::string& text,
                                      const std::vector<std::string>& choices) override;
    void beep() override;

  private:
    std::optional<std::string> runFileDialog(const FileDialogRequest& request, FileDialogKind kind);

    QPointer<QWidget> parent_;
    QString folder_;
};

} // namespace logowerk
