#pragma once
// The workflow's only ways out: small questions it asks and answers it gets back.
// The Qt side implements each once; tests implement them with scripted fakes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace logowerk {

// A file dialog as the window asks for it. filter is "description|pattern|description|pattern|"
// (a trailing "|" may follow the last pattern); selectedEntry counts from 1; title is the
// dialog's own, empty for the toolkit's ("Open", "Save As").
struct FileDialogRequest {
    std::string filter;
    int selectedEntry = 1;
    std::string initialName;
    std::string title = {}; // an initialiser, so that requests without a title need not name it
};

// Whether a file dialog's answer names a file: it was not cancelled, and the name is neither
// empty nor the pattern the dialog offered in its name box ("*.epa"), which count as no choice.
[[nodiscard]] inline bool namesAFile(const std::optional<std::string>& chosen,
                                     std::string_view offeredPattern = {}) {
    return chosen && !chosen->empty() && *chosen != offeredPattern;
}

enum class MessageIcon { None, Information, Question, Error };
enum class Answer { Yes, No, Cancel };

class DialogsPort {
  public:
    virtual ~DialogsPort() = default;
    // The chosen full path, or nullopt when the user cancelled. No overwrite question.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    // A modal box with a single OK button.
    virtual void message(const std::string& title, const std::string& text, MessageIcon icon) = 0;
    // A modal Yes/No/Cancel box with a question icon; Yes is the default button, and Escape
    // or the box's close button answer Cancel.
    virtual Answer question(const std::string& title, const std::string& text) = 0;
    // A modal box with a question icon, one button for each of choices (in their order, the
    // first the default; "&" marks an access key) and Cancel: the index of the one pressed,
    // nullopt for Cancel, Escape or the box's close button.
    virtual std::optional<std::size_t> choose(const std::string& title, const std::string& text,
                                              const std::vector<std::string>& choices) = 0;
    virtual void beep() = 0;
};

// The per-user settings store: named string values ("sichern", "sprache", ...).
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Whether the store exists at all; false on the first run.
    virtual bool exists() = 0;
    // The value's text, or nullopt when it is missing or cannot be read.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // Writes one value (creating the store when needed); false on failure.
    virtual bool write(const std::string& name, const std::string& value) = 0;
};

// The three entries that make this program the opener of EPA files, in the order written:
// the MIME type for *.epa described as "EPA", the default-application entry for that type,
// and the desktop entry whose command opens a file with this program.
enum class AssociationStep { MimeType, DefaultApplication, DesktopEntry };

class DesktopAssociation {
  public:
    virtual ~DesktopAssociation() = default;
    // Writes one entry, overwriting what is there; false when it could not be written.
    virtual bool write(AssociationStep step) = 0;
};

// Decodes a picture file for the bitmap preview.
struct PictureSize {
    int width = 0;
    int height = 0;
};

class PictureLoader {
  public:
    virtual ~PictureLoader() = default;
    // The picture's natural size in pixels, or nullopt when it cannot be decoded.
    virtual std::optional<PictureSize> load(const std::string& path) = 0;
};

} // namespace logowerk
