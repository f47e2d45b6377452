#pragma once
// The file association on a freedesktop desktop, all per user under the XDG folders: the
// MIME types of EPA logos (*.epa) and AWBM pictures (told by their signature, or *.awbm), this
// program as their default application, and the desktop entry that opens a file with it.

#include "workflow/ports.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace logowerk {

inline constexpr const char* ApplicationId = "org.logowerk.Logowerk";
inline constexpr const char* DesktopEntryName = "org.logowerk.Logowerk.desktop";
inline constexpr const char* EpaMimeType = "application/x-logowerk-epa";
inline constexpr const char* AwbmMimeType = "image/x-awbm";
// Every type the program opens, in the order the desktop entry lists them.
inline constexpr const char* OpenedMimeTypes[] = {EpaMimeType, AwbmMimeType};

class XdgAssociation final : public DesktopAssociation {
  public:
    // Starts a desktop cache tool without waiting for it; a tool that cannot be started is
    // no failure of the association.
    using CacheRefresh = std::function<void(const QString& program, const QStringList& args)>;

    // executablePath: the program a desktop launch runs with the file as its one argument.
    explicit XdgAssociation(const QString& executablePath);

    // Writes the step's file whole or not at all, creating its folders; true when the file
    // holds the entry afterwards (also when it held it already and was left untouched).
    // After a MIME package or desktop entry whose content changed, the matching cache tool
    // is started detached.
    bool write(AssociationStep step) override;

    // Replaces the detached start of the cache tools (tests record the calls instead).
    void setCacheRefresh(CacheRefresh refresh);

    // The files written by each step, from the current XDG folders.
    static QString mimePackagePath();
    static QString mimeappsListPath();
    static QString desktopEntryPath();

    // The content each step writes.
    static QByteArray mimePackage();
    // nullopt when the executable path cannot stand in a desktop entry.
    std::optional<QByteArray> desktopEntry() const;

  private:
    QString executablePath_;
    CacheRefresh refresh_;
};

} // namespace logowerk
