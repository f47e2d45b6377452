// The installed desktop entry and MIME package must describe the same application and file
// types as the per-user ones the program writes at every start; otherwise an installed copy and
// a copy run from a build folder would register EPA files under two different names.

#include "app/shell/xdg_association.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using logowerk::XdgAssociation;

QByteArray readWhole(const char* path) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path;
    return file.readAll();
}

// The keys of the [Desktop Entry] group; a key that appears twice is kept as a failure marker.
QMap<QString, QString> desktopEntryKeys(const QByteArray& text) {
    QMap<QString, QString> keys;
    bool inEntry = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        keys[key] =
            keys.contains(key) ? QStringLiteral("<duplicate key>") : line.mid(equals + 1).trimmed();
    }
    return keys;
}

// Every element inside each <mime-type>, nested ones too, as "type: path attributes = text"
// lines in order (a magic rule's matches under their magic element).
QStringList mimeTypeDefinitions(const QByteArray& xml) {
    QStringList result;
    QXmlStreamReader reader(xml);
    QString type;
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"mime-type") {
            type = reader.attributes().value(QStringLiteral("type")).toString();
        } else if (reader.isStartElement() && !type.isEmpty()) {
            path << reader.name().toString();
            QString item = type + QStringLiteral(": ") + path.join(u'/');
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                item += u' ' + attribute.qualifiedName().toString() + u'=' +
                        attribute.value().toString();
            result << item;
        } else if (reader.isCharacters() && !reader.isWhitespace() && !type.isEmpty()) {
            result.last() += QStringLiteral(" = ") + reader.text().toString();
        } else if (reader.isEndElement() && reader.name() == u"mime-type") {
            type.clear();
        } else if (reader.isEndElement() && !type.isEmpty()) {
            path.removeLast();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return result;
}

TEST(InstalledAssociation, DesktopEntryMatchesThePerUserOneExceptHowItStarts) {
    const std::optional<QByteArray> perUser =
        XdgAssociation(QStringLiteral("/usr/bin/logowerk")).desktopEntry();
    ASSERT_TRUE(perUser.has_value());
    const QMap<QString, QString> written = desktopEntryKeys(*perUser);
    const QMap<QString, QString> installed =
        desktopEntryKeys(readWhole(LOGOWERK_INSTALLED_DESKTOP_ENTRY));

    ASSERT_TRUE(written.contains(QStringLiteral("Exec")));
    for (auto it = written.begin(); it != written.end(); ++it) {
        if (it.key() == QStringLiteral("Exec"))
            continue;
        EXPECT_EQ(installed.value(it.key(), QStringLiteral("<missing>")).toStdString(),
                  it.value().toStdString())
            << "key " << it.key().toStdString();
    }
    // Installed, the program is found on PATH; the file still arrives as its one argument.
    EXPECT_EQ(installed.value(QStringLiteral("Exec")).toStdString(), "logowerk %f");
    EXPECT_EQ(installed.value(QStringLiteral("TryExec")).toStdString(), "logowerk");
}

TEST(InstalledAssociation, MimePackageDefinesTheSameTypeAsThePerUserOne) {
    const QStringList written = mimeTypeDefinitions(XdgAssociation::mimePackage());
    const QStringList installed = mimeTypeDefinitions(readWhole(LOGOWERK_INSTALLED_MIME_PACKAGE));
    ASSERT_TRUE(written.contains(
        QStringLiteral("image/x-awbm: magic/match type=string offset=0 value=AWBM")))
        << written.join(u'\n').toStdString();
    EXPECT_EQ(installed.join(u'\n').toStdString(), written.join(u'\n').toStdString());
}

} // namespace
