// The application's style draws the menu bar's overflow arrows as the desktop's style does,
// only later, and leaves every other icon to that style.

#include "app/deferred_icon_style.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

using logowerk::DeferredIconStyle;

// Converting to one fixed pixel format lets two results be compared by their pixels, however each
// pixmap was stored; a null pixmap stays a null image.
QImage drawn(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

void expectBaseIcons(const QStyle& style, const QStyle& base) {
    // Both overflow arrows, plus one icon that has nothing to do with the menu bar.
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxQuestion}) {
        SCOPED_TRACE(static_cast<int>(icon));
        const QIcon shown = style.standardIcon(icon, nullptr, nullptr);
        const QIcon original = base.standardIcon(icon, nullptr, nullptr);
        // A failure here leaves only this helper, so the caller still goes on to its next style.
        ASSERT_FALSE(original.isNull());
        EXPECT_FALSE(shown.isNull());
        for (const int size : {16, 32}) {
            const QImage expected = drawn(original, size);
            // Two null images compare equal, so without this check the comparison below would pass
            // with nothing drawn.
            EXPECT_FALSE(expected.isNull());
            EXPECT_EQ(drawn(shown, size), expected) << size;
        }
    }
}

TEST(DeferredIconStyle, IconsAreTheBaseStylesWhenDrawn) {
    for (const char* name : {"Fusion", "Windows"}) {
        SCOPED_TRACE(name);
        DeferredIconStyle style{QLatin1String(name)};
        const QStyle* base = style.baseStyle();
        ASSERT_NE(base, nullptr);
        // Lower case on both sides, since the name a style reports may differ in case from the key
        // that created it.
        EXPECT_EQ(base->name().toLower(), QString::fromLatin1(name).toLower());
        expectBaseIcons(style, *base);
    }
}

} // namespace
