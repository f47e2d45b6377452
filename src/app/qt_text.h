#pragma once
// Moving texts and file names between the workflow's std::string (UTF-8 texts, file names as
// the file system's bytes) and Qt.

#include <QFile>
#include <QString>
#include <string>

namespace logowerk {

inline QString qtText(const std::string& text) {
    QString result = QString::fromStdString(text);
    // Multi-line texts come with CR LF line ends; Qt's widgets want a bare line feed.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

// A fixed text from one of the program's text tables (UTF-8, lines ending in a bare line feed).
inline QString qtTableText(const char* text) {
    return QString::fromUtf8(text);
}

inline QString qtFileName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string fileNameBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace logowerk
