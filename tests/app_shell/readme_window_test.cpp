// The read-me window: every way of closing it reports closed() once, Enter closes it, and the
// instructions hold what a user needs, laid out for a character-cell font.

#include "app/shell/readme_text.h"
#include "app/shell/readme_window.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using logowerk::readmeText;
using logowerk::ReadmeWindow;

const QString Version = QStringLiteral("Version  1.50");
const QString Home = QStringLiteral("https://logowerk.example/home");

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ReadmeWindowTest : public ::testing::Test {
  protected:
    ReadmeWindowTest() {
        main_.setGeometry(100, 80, 602, 389);
        main_.show();
    }
    QWidget main_;
};

TEST_F(ReadmeWindowTest, ShownWithVersionLineFocusOnOkAndOkAsDefault) {
    auto* readme = new ReadmeWindow(Version, Home, &main_);
    readme->versionLine()->setText(QString());
    readme->show();
    EXPECT_EQ(readme->versionLine()->text(), Version);
    EXPECT_EQ(readme->versionLine()->pos(), QPoint(0, 8));
    EXPECT_EQ(readme->focusWidget(), readme->okButton());
    EXPECT_TRUE(readme->okButton()->isDefault());
    EXPECT_EQ(readme->windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(readme->size(), QSize(480, 372)); // 7200 x 5580 twips
    const Qt::WindowFlags flags = readme->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window); // a window of its own, in the task bar
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(readme->isModal());
    EXPECT_FALSE(readme->instructions()->isReadOnly());
    EXPECT_EQ(readme->instructions()->toPlainText(), readmeText(Home));
    // Every label shows its whole text inside the window, whatever font stands in for the
    // version font on this desktop.
    for (const QLabel* label : readme->findChildren<QLabel*>()) {
        EXPECT_TRUE(readme->rect().contains(label->geometry()))
            << label->objectName().toStdString();
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    }
    const QPoint offset = readme->geometry().center() - main_.geometry().center();
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
    delete readme;
}

// The family this desktop picks for a request of the given kind.
QString familyFor(QFont::StyleHint hint) {
    QFont font(QStringLiteral("No Such Family For Logowerk"));
    font.setStyleHint(hint);
    return QFontInfo(font).family();
}

TEST_F(ReadmeWindowTest, MissingWindowsFontsGiveWayToSansAndTheTextToEqualAdvances) {
    auto* readme = new ReadmeWindow(Version, Home, &main_);
    // Where the designed fonts are missing the labels take a sans font, not the handwriting
    // or decorative face a desktop offers for them (URW's Z003 for Comic Sans MS, say).
    const QString sans = familyFor(QFont::SansSerif);
    for (const QFont::StyleHint unwanted : {QFont::Cursive, QFont::Fantasy}) {
        const QString face = familyFor(unwanted);
        if (face == sans)
            continue; // this desktop has no such face to fall into
        for (const char* name : {"Label4", "Label1", "Label3"}) {
            const auto* label = readme->findChild<QLabel*>(QLatin1String(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_NE(QFontInfo(label->font()).family(), face) << name;
        }
    }
    // The instructions' columns line up: every character in them has the same advance.
    const QString text = readme->instructions()->toPlainText();
    const QFontMetricsF metrics(readme->instructions()->font());
    for (const QChar c : text) {
        if (!c.isPrint())
            continue;
        ASSERT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(u' '))
            << "'" << QString(c).toStdString() << "' in "
            << QFontInfo(readme->instructions()->font()).family().toStdString();
    }
    delete readme;
}

TEST_F(ReadmeWindowTest, EveryWayOfClosingEmitsClosedOnceAndDestroysIt) {
    struct Way {
        const char* what;
        std::function<void(ReadmeWindow&)> close;
    };
    const Way ways[] = {
        {"OK clicked", [](ReadmeWindow& w) { QTest::mouseClick(w.okButton(), Qt::LeftButton); }},
        {"close box", [](ReadmeWindow& w) { w.close(); }},
        {"Enter on the focused OK", [](ReadmeWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }},
        {"Enter in the text",
         [](ReadmeWindow& w) { QTest::keyClick(w.instructions(), Qt::Key_Return); }},
        {"keypad Enter in the text",
         [](ReadmeWindow& w) { QTest::keyClick(w.instructions(), Qt::Key_Enter); }},
        {"Escape", [](ReadmeWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        QPointer<ReadmeWindow> readme = new ReadmeWindow(Version, Home, &main_);
        QSignalSpy closed(readme.data(), &ReadmeWindow::closed);
        readme->show();
        way.close(*readme);
        flushDeletes();
        EXPECT_EQ(closed.count(), 1);
        EXPECT_TRUE(readme.isNull());
        delete readme;
    }
}

TEST_F(ReadmeWindowTest, CtrlEnterInTheTextStartsANewLineAndKeepsItOpen) {
    auto* readme = new ReadmeWindow(Version, Home, &main_);
    QSignalSpy closed(readme, &ReadmeWindow::closed);
    readme->show();
    const qsizetype before = readme->instructions()->toPlainText().size();
    QTest::keyClick(readme->instructions(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(readme->instructions()->toPlainText().size(), before + 1);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(readme->isVisible());
    delete readme;
}

TEST(ReadmeText, HoldsItsPartsInOrderAtAboutTenThousandCharacters) {
    const QString text = readmeText(Home);
    EXPECT_GE(text.size(), 9500);
    EXPECT_LE(text.size(), 11500);
    // German first, English last, each with its heading, warning, six steps and commands.
    const QStringList parts = {
        QStringLiteral("!!! See English-Instructions at the end of this text !!!"),
        Home,
        QStringLiteral("ANLEITUNG"),
        QStringLiteral("ACHTUNG ! NUR FUER AWARD-BIOS 4.51 !"),
        QStringLiteral("1. "),
        QStringLiteral("1742"),
        QStringLiteral("2582"),
        QStringLiteral("136"),
        QStringLiteral("126"),
        QStringLiteral("Version 1.3"),
        QStringLiteral("2. "),
        QStringLiteral("3. "),
        QStringLiteral("autoexec.bat"),
        QStringLiteral("config.sys"),
        QStringLiteral("CBROM.EXE"),
        QStringLiteral("AWD"),
        QStringLiteral("4. "),
        QStringLiteral("CBROM.EXE /?"),
        QStringLiteral("CBROM xxxxxxxx.AWD /EPA xxxxxxxx.EPA"),
        QStringLiteral("5. "),
        QStringLiteral("6. "),
        QStringLiteral("NUTZUNGSBEDINGUNGEN"),
        QStringLiteral("HAFTUNGSAUSSCHLUSS"),
        QStringLiteral("ENGLISH"),
        QStringLiteral("INSTRUCTION"),
        QStringLiteral("REMEMBER ! USE ONLY AWARD-BIOS 4.51 !"),
        QStringLiteral("1. "),
        QStringLiteral("1742"),
        QStringLiteral("2582"),
        QStringLiteral("version 1.3"),
        QStringLiteral("2. "),
        QStringLiteral("3. "),
        QStringLiteral("autoexec.bat"),
        QStringLiteral("config.sys"),
        QStringLiteral("4. "),
        QStringLiteral("CBROM.EXE /?"),
        QStringLiteral("CBROM xxxxxxxx.AWD /EPA xxxxxxxx.EPA"),
        QStringLiteral("5. "),
        QStringLiteral("6. "),
        QStringLiteral("TERMS OF USE"),
        QStringLiteral("GOVERNING LAW"),
        QStringLiteral("DISCLAIMER OF WARRANTY"),
    };
    qsizetype at = 0;
    for (const QString& part : parts) {
        const qsizetype found = text.indexOf(part, at);
        ASSERT_GE(found, 0) << "missing, or out of order: " << part.toStdString();
        at = found + part.size();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("\n=====")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n-----")));
}

TEST(ReadmeText, AsciiAndGermanLettersLaidOutForTabStopsEveryEightCharacters) {
    const QString text = readmeText(Home);
    // The parts Logowerk added write the German letters as they are; the character-cell
    // fonts of the original's OEM character set hold them too.
    const QString germanLetters = QStringLiteral(u"äöüÄÖÜß");
    for (const QChar c : text)
        ASSERT_TRUE((c.unicode() < 0x80 && (c.unicode() >= 0x20 || c == u'\n' || c == u'\t')) ||
                    germanLetters.contains(c))
            << "character " << int(c.unicode());
    EXPECT_TRUE(text.contains(QStringLiteral(u"Oder: Logo mit Logowerk einfügen")));
    int tableRows = 0;
    for (const QString& line : text.split(u'\n')) {
        QString expanded;
        for (const QChar c : line) {
            if (c == u'\t')
                expanded += QString(8 - expanded.size() % 8, u' ');
            else
                expanded += c;
        }
        EXPECT_LE(expanded.size(), 56) << line.toStdString();
        // The property tables: a name after a tab, then tabs, then ": " in one column.
        if (line.startsWith(u'\t') && line.contains(QStringLiteral("\t: "))) {
            ++tableRows;
            EXPECT_EQ(expanded.indexOf(QStringLiteral(": ")), 24) << line.toStdString();
        }
    }
    EXPECT_GE(tableRows, 14); // both bitmap property tables at least
}

} // namespace
