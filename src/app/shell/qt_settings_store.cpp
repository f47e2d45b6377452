#include "app/shell/qt_settings_store.h"

#include "io/file_io.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace logowerk {
namespace {

// Our file holds four short lines; anything this big did not come from us, and reading it
// whole could exhaust memory.
constexpr std::uintmax_t MaxSettingsFileSize = 64 * 1024;

enum class FileState { Missing, Usable, Oversized, Unusable };

std::string nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

FileState fileState(const QString& path, QSettings::Format format) {
    if (format != QSettings::IniFormat)
        return FileState::Usable; // the registry: nothing to check beforehand
    const io::FileInfo info = io::fileInfo(nativePath(path));
    switch (info.kind) {
    case io::FileKind::Missing:
        return FileState::Missing;
    case io::FileKind::Regular:
        return info.size > MaxSettingsFileSize ? FileState::Oversized : FileState::Usable;
    default:
        // A folder, a FIFO or a device: opening a FIFO would block, and nothing there can
        // be replaced safely.
        return FileState::Unusable;
    }
}

// Text that no settings writer produces: NUL bytes or bytes that are not UTF-8. QSettings
// would read such a file without complaint and keep its junk as keys.
bool holdsBinaryJunk(const QString& path) {
    const io::ReadResult file = io::readFile(nativePath(path), MaxSettingsFileSize);
    if (file.error)
        return false; // unreadable: QSettings reports that itself
    const QByteArrayView bytes(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
    if (bytes.contains('\0'))
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8.decode(bytes);
    return utf8.hasError();
}

} // namespace

QtSettingsStore::QtSettingsStore()
#ifdef Q_OS_WIN
    : location_(QStringLiteral("HKEY_CURRENT_USER\\Software\\Logowerk")),
      format_(QSettings::NativeFormat)
#else
    : location_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/Logowerk")),
      format_(QSettings::IniFormat)
#endif
{
}

QtSettingsStore::QtSettingsStore(const QString& filePath)
    : location_(filePath), format_(QSettings::IniFormat) {}

bool QtSettingsStore::exists() {
#ifdef Q_OS_WIN
    if (format_ == QSettings::NativeFormat) {
        QSettings parent(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
        return parent.childGroups().contains(QStringLiteral("Logowerk"), Qt::CaseInsensitive);
    }
#endif
    const FileState state = fileState(location_, format_);
    return state == FileState::Usable || state == FileState::Oversized;
}

bool QtSettingsStore::garbled() const {
    if (format_ == QSettings::IniFormat && holdsBinaryJunk(location_))
        return true;
    return reader_ && reader_->status() == QSettings::FormatError;
}

std::optional<std::string> QtSettingsStore::read(const std::string& name) {
    if (fileState(location_, format_) != FileState::Usable)
        return std::nullopt;
    if (!reader_) {
        // Judged once per reader, as its parse is: a whole series of reads costs one read of
        // the file for the junk check, not one each.
        reader_ = std::make_unique<QSettings>(location_, format_);
        readerRefuses_ = reader_->status() != QSettings::NoError || garbled();
    }
    if (readerRefuses_)
        return std::nullopt;
    const QVariant value = reader_->value(QString::fromStdString(name));
    // Only a plain text counts: a list ("1, 2") or a serialised variant is not one of ours.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString().toStdString();
}

bool QtSettingsStore::write(const std::string& name, const std::string& value) {
    const FileState state = fileState(location_, format_);
    if (state == FileState::Unusable)
        return false;
    if (state == FileState::Oversized && !QFile::remove(location_))
        return false;
    bool replace = state == FileState::Usable && garbled();
    reader_.reset(); // its view of the file is about to be out of date
    {
        // QSettings keeps the first error of its life: the object that parses a garbled
        // file reports FormatError even for writes that worked. This first object takes
        // that error and empties a garbled file, so that the writer below starts clean and
        // its status tells the truth about the write.
        QSettings probe(location_, format_);
        replace = replace || probe.status() == QSettings::FormatError;
        if (replace) {
            probe.clear();
            probe.sync();
        }
    }
    QSettings settings(location_, format_);
    if (settings.status() != QSettings::NoError)
        return false;
    settings.setValue(QString::fromStdString(name), QString::fromStdString(value));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace logowerk
