#pragma once
// Writing a program path into the Exec key of a desktop entry so that no character of the
// path can change the command a launcher runs.

#include <QString>

#include <optional>

namespace logowerk {

// The path as one quoted Exec argument, ready to stand in the file: in double quotes, with
// '"', '`', '$' and '\' escaped by a backslash, every '%' doubled, and then the string
// escapes of desktop-entry values applied ('\' as "\\", newline, tab and CR as "\n", "\t",
// "\r"). nullopt for an empty path or one with another control character, which a desktop
// entry cannot hold.
std::optional<QString> quotedExecArgument(const QString& path);

} // namespace logowerk
