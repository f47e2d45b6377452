// The About window's life: OK hides and keeps it, the close box destroys it, and each showing
// carries the version line.

#include "app/shell/about_window.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

using logowerk::AboutWindow;

const QString Version = QStringLiteral("Version  1.50");
const QString Home = QStringLiteral("https://logowerk.example/home");

class AboutWindowTest : public ::testing::Test {
  protected:
    AboutWindowTest() {
        main_.setGeometry(100, 80, 602, 389);
        main_.show();
    }
    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget main_;
};

TEST_F(AboutWindowTest, PresentShowsItModelessCentredWithTheVersionLine) {
    QPointer<AboutWindow> about = new AboutWindow(Version, Home, &main_);
    about->versionLine()->setText(QStringLiteral("stale"));
    about->present();
    ASSERT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->versionLine()->text(), Version);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("about"));
    // 4695 x 4125 twips, taller only where the contact details need it.
    EXPECT_EQ(about->width(), 313);
    EXPECT_GE(about->height(), 275);
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool); // tool window: not in the task bar
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const QPoint offset = about->geometry().center() - main_.geometry().center();
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
    EXPECT_TRUE(about->contactText()->toPlainText().contains(Home));
    delete about;
}

TEST_F(AboutWindowTest, AttributionNamesTheLicenceWithinTheWindow) {
    auto* about = new AboutWindow(Version, Home, &main_);
    about->present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    const auto* label4 = about->findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_NE(label4, nullptr);
    EXPECT_TRUE(label4->text().contains(QStringLiteral("GNU GPL 3 or later")))
        << label4->text().toStdString();
    // Sized to its text at its place, and the whole text inside the window.
    EXPECT_EQ(label4->pos(), QPoint(48, 72));
    EXPECT_GE(label4->width(), label4->fontMetrics().horizontalAdvance(label4->text()));
    EXPECT_LE(label4->geometry().right(), about->width() - 1);
    delete about;
}

TEST_F(AboutWindowTest, ContactDetailsShowWholeAboveTheButtonInsideTheWindow) {
    // The desktop's own font, and larger ones that wrap the details into more lines.
    for (const qreal points : {0.0, 12.0, 16.0}) {
        auto* about = new AboutWindow(Version, Home, &main_);
        if (points > 0) {
            QFont font = about->font();
            font.setPointSizeF(points);
            about->setFont(font);
        }
        about->present();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
        const QPlainTextEdit* text = about->contactText();
        EXPECT_TRUE(text->toPlainText().endsWith(QStringLiteral("made are welcome there.")));
        // Nothing to scroll to: every line, the last one included, lies inside the box.
        EXPECT_EQ(text->verticalScrollBar()->maximum(), 0) << points << " pt";
        QTextCursor end(text->document());
        end.movePosition(QTextCursor::End);
        EXPECT_LE(text->cursorRect(end).bottom(), text->viewport()->height()) << points << " pt";
        EXPECT_LT(text->geometry().bottom(), about->okButton()->geometry().top()) << points;
        EXPECT_LE(about->okButton()->geometry().bottom(), about->height()) << points << " pt";
        delete about;
    }
}

TEST_F(AboutWindowTest, OkHidesTheSameWindowThatComesBackWithTheSameContent) {
    QPointer<AboutWindow> about = new AboutWindow(Version, Home, &main_);
    about->present();
    const QString contact = about->contactText()->toPlainText();
    QTest::mouseClick(about->okButton(), Qt::LeftButton);
    flushDeletes();
    ASSERT_FALSE(about.isNull());
    EXPECT_FALSE(about->isVisible());

    about->present();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->versionLine()->text(), Version);
    EXPECT_EQ(about->contactText()->toPlainText(), contact);
    delete about;
}

TEST_F(AboutWindowTest, CloseBoxDestroysItAndANewOneShowsTheVersionAgain) {
    QPointer<AboutWindow> about = new AboutWindow(Version, Home, &main_);
    about->present();
    about->close(); // what the close box does
    flushDeletes();
    EXPECT_TRUE(about.isNull());

    // The main window makes a new one when its pointer has gone null.
    about = new AboutWindow(Version, Home, &main_);
    about->present();
    EXPECT_EQ(about->versionLine()->text(), Version);
    delete about;
}

} // namespace
