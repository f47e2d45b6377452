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

inline QString qtFileName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string fileNameBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace logowerk
