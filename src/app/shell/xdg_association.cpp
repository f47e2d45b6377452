#include "app/shell/xdg_association.h"

#include "app/shell/exec_quoting.h"
#include "app/shell/mimeapps_list.h"
#include "io/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <span>

namespace logowerk {
namespace {

// mimeapps.list is a short text; a bigger file is not one we understand, and rather than
// rewrite it blindly the step fails.
constexpr std::size_t MaxMimeappsSize = 1024 * 1024;

std::string nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString dataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString configHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

enum class Existing { Missing, Read, Failed };

// The current content of a file that may be missing; never blocks, refuses non-files.
Existing readExisting(const QString& path, std::size_t maxBytes, QByteArray& content) {
    const std::string native = nativePath(path);
    const io::FileInfo info = io::fileInfo(native);
    if (info.kind == io::FileKind::Missing)
        return Existing::Missing;
    if (info.kind != io::FileKind::Regular || info.size > maxBytes)
        return Existing::Failed;
    const io::ReadResult file = io::readFile(native, maxBytes + 1);
    if (file.error || file.bytes.size() > maxBytes)
        return Existing::Failed;
    content = QByteArray(reinterpret_cast<const char*>(file.bytes.data()),
                         static_cast<qsizetype>(file.bytes.size()));
    return Existing::Read;
}

enum class WriteResult { Unchanged, Written, Failed };

// Puts content into path whole or not at all, unless the file holds exactly that already;
// existing and old: what readExisting found there.
WriteResult writeIfChanged(const QString& path, const QByteArray& content, Existing existing,
                           const QByteArray& old) {
    if (existing == Existing::Read && old == content)
        return WriteResult::Unchanged;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return WriteResult::Failed;
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(content.constData()),
                                 static_cast<std::size_t>(content.size()));
    return io::writeFileAtomically(nativePath(path), bytes) ? WriteResult::Failed
                                                            : WriteResult::Written;
}

WriteResult writeIfChanged(const QString& path, const QByteArray& content) {
    QByteArray old;
    const Existing existing = readExisting(path, static_cast<std::size_t>(content.size()), old);
    return writeIfChanged(path, content, existing, old);
}

void startDetached(const QString& program, const QStringList& args) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached(); // a missing tool only means a stale cache until the next run
}

} // namespace

XdgAssociation::XdgAssociation(const QString& executablePath)
    : executablePath_(executablePath), refresh_(startDetached) {}

void XdgAssociation::setCacheRefresh(CacheRefresh refresh) {
    refresh_ = std::move(refresh);
}

QString XdgAssociation::mimePackagePath() {
    return dataHome() + QStringLiteral("/mime/packages/") + QLatin1String(ApplicationId) +
           QStringLiteral(".xml");
}

QString XdgAssociation::mimeappsListPath() {
    return configHome() + QStringLiteral("/mimeapps.list");
}

QString XdgAssociation::desktopEntryPath() {
    return dataHome() + QStringLiteral("/applications/") + QLatin1String(DesktopEntryName);
}

QByteArray XdgAssociation::mimePackage() {
    // Globs match in any case unless marked case-sensitive, so *.epa also covers LOGO.EPA. An
    // EPA file has no signature and is known by its name alone; an AWBM picture begins with
    // "AWBM", which also tells one that has another name (as a BIOS image's module, say).
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           EpaMimeType +
           QByteArrayLiteral("\">\n"
                             "    <comment>EPA</comment>\n"
                             "    <generic-icon name=\"image-x-generic\"/>\n"
                             "    <glob pattern=\"*.epa\"/>\n"
                             "  </mime-type>\n"
                             "  <mime-type type=\"") +
           AwbmMimeType +
           QByteArrayLiteral("\">\n"
                             "    <comment>AWBM picture</comment>\n"
                             "    <comment xml:lang=\"de\">AWBM-Bild</comment>\n"
                             "    <generic-icon name=\"image-x-generic\"/>\n"
                             "    <magic>\n"
                             "      <match type=\"string\" offset=\"0\" value=\"AWBM\"/>\n"
                             "    </magic>\n"
                             "    <glob pattern=\"*.awbm\"/>\n"
                             "  </mime-type>\n"
                             "</mime-info>\n");
}

std::optional<QByteArray> XdgAssociation::desktopEntry() const {
    const std::optional<QString> program = quotedExecArgument(executablePath_);
    if (!program)
        return std::nullopt;
    QByteArray types;
    for (const char* type : OpenedMimeTypes)
        types += QByteArray(type) + ';';
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Logowerk\n"
                             "Exec=") +
           program->toUtf8() + QByteArrayLiteral(" %f\nMimeType=") + types +
           QByteArrayLiteral("\nIcon=") + ApplicationId +
           QByteArrayLiteral("\nCategories=Graphics;\n"
                             "Terminal=false\n");
}

bool XdgAssociation::write(AssociationStep step) {
    // Without a home folder there is no per-user place to write to.
    if (dataHome().isEmpty() || configHome().isEmpty())
        return false;
    switch (step) {
    case AssociationStep::MimeType: {
        const WriteResult result = writeIfChanged(mimePackagePath(), mimePackage());
        if (result == WriteResult::Written)
            refresh_(QStringLiteral("update-mime-database"),
                     {dataHome() + QStringLiteral("/mime")});
        return result != WriteResult::Failed;
    }
    case AssociationStep::DefaultApplication: {
        // Read once: the same content is both the base of the update and what it is
        // compared with.
        QByteArray content;
        const Existing existing = readExisting(mimeappsListPath(), MaxMimeappsSize, content);
        if (existing == Existing::Failed)
            return false;
        QByteArray updated = content;
        for (const char* type : OpenedMimeTypes)
            updated = withDefaultApplication(updated, type, DesktopEntryName);
        return writeIfChanged(mimeappsListPath(), updated, existing, content) !=
               WriteResult::Failed;
    }
    case AssociationStep::DesktopEntry: {
        const std::optional<QByteArray> entry = desktopEntry();
        if (!entry)
            return false;
        const WriteResult result = writeIfChanged(desktopEntryPath(), *entry);
        if (result == WriteResult::Written)
            refresh_(QStringLiteral("update-desktop-database"),
                     {dataHome() + QStringLiteral("/applications")});
        return result != WriteResult::Failed;
    }
    }
    return false;
}

} // namespace logowerk
