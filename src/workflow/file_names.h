#pragma once
// Names the document derives from paths: shown names, the default EPA name, backup names.

#include <string>

namespace logowerk {

// The bitmap's path up to and including the first "." of its file name, then "EPA"; the path
// and ".EPA" when the file name has no "."; "EPA" for an empty path.
std::string defaultEpaName(const std::string& bmpName);

// Backup number n (0 to 99) of path: the path less its last three characters, then n
// (/x/AWARD.EPA gives /x/AWARD.0). When the bare name has three characters or fewer, cutting
// would reach into the folder, so "." and n are appended to the whole path instead. Characters
// are counted as UTF-8 code points, so no character is ever cut in half.
std::string backupName(const std::string& path, int number);

inline constexpr int BackupCount = 100;

} // namespace logowerk
