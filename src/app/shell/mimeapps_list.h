#pragma once
// Setting one default application in a mimeapps.list file without disturbing anything else
// the user or other programs keep there.

#include <QByteArray>

namespace logowerk {

// The file content with "mimeType=desktopId" as the only entry for mimeType in its
// [Default Applications] group. Every other line stays byte for byte: comments, other groups,
// other types, line ends. The group is appended when it is missing; an entry for mimeType in a
// repeated copy of the group is dropped so that no second, older answer remains.
QByteArray withDefaultApplication(const QByteArray& content, const QByteArray& mimeType,
                                  const QByteArray& desktopId);

} // namespace logowerk
