#pragma once
// The per-user settings store on Qt: an INI file named "Logowerk" in the user's config folder
// (the registry key HKEY_CURRENT_USER\Software\Logowerk on Windows), values flat, no group.

#include "workflow/ports.h"

#include <QSettings>
#include <QString>
#include <memory>

namespace logowerk {

class QtSettingsStore final : public SettingsStore {
  public:
    // The per-user store.
    QtSettingsStore();
    // A store kept in the INI file at filePath (used by tests and portable set-ups).
    explicit QtSettingsStore(const QString& filePath);

    // True when the store's file is there and is a regular file.
    bool exists() override;
    // The value's text; nullopt when the value is missing or not a plain text, or when the
    // file cannot be read, is not a regular file, is too large or is not a valid INI file.
    std::optional<std::string> read(const std::string& name) override;
    // Writes the value and flushes it to disk; true only when the file now holds it. A file
    // that cannot be read as settings (garbled, too large) is replaced by a clean one.
    bool write(const std::string& name, const std::string& value) override;

    // Where the values are kept (a file path, or a registry path on Windows).
    const QString& location() const { return location_; }

  private:
    bool garbled() const;

    QString location_;
    QSettings::Format format_;
    // One reader for a whole series of reads: QSettings reports a file's format error only to
    // the first object that parses it in this process.
    std::unique_ptr<QSettings> reader_;
    // The reader's file cannot be read as settings (an error or junk), so no value counts.
    bool readerRefuses_ = false;
};

} // namespace logowerk
