/*
 * Builds the hand cursor from a picture drawn in text, splitting it into two one-bit images, one
 * for the colour and one for the opacity, which QCursor combines with the hot spot.
 */
#include "app/shell/hand_cursor.h"

#include <QBitmap>
#include <QImage>

#include <array>

namespace logowerk {
namespace {

// 'X' black, '.' white, anything else transparent. The index fingertip is at (5, 0).
constexpr std::array<const char*, 32> HandPicture = {
    "     XX                         ", //
    "    X..X                        ", //
    "    X..X                        ", //
    "    X..X                        ", //
    "    X..X                        ", //
    "    X..XXX                      ", //
    "    X..X..XXX                   ", //
    "    X..X..X..XX                 ", //
    "    X..X..X..X.X                ", //
    "XXX X..X..X..X..X               ", //
    "X..XX........X..X               ", //
    "X...X...........X               ", //
    " X..X...........X               ", //
    "  X.X...........X               ", //
    "  X.............X               ", //
    "   X............X               ", //
    "   X...........X                ", //
    "    X..........X                ", //
    "    X.........X                 ", //
    "     X........X                 ", //
    "     X........X                 ", //
    "     XXXXXXXXXX                 ", //
    "                                ", //
    "                                ", //
    "                                ", //
    "                                ", //
    "                                ", //
    "                                ", //
    "                                ", //
    "                                ", //
    "                                ", //
    "                                ", //
};

} // namespace

QCursor handCursor() {
    // In a cursor bitmap a set bit is black; in the mask a set bit is opaque.
    QImage bits(32, 32, QImage::Format_Mono);
    QImage mask(32, 32, QImage::Format_Mono);
    // With white at index 0 and black at index 1, a pixel set to 1 stays a set bit when QBitmap
    // takes the image over.
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // A new QImage is uninitialised; clearing both makes every pixel transparent until the picture
    // sets it.
    bits.fill(0);
    mask.fill(0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Each row of the picture must be 32 characters long, blanks included, because x runs
            // to 31 whatever the string holds.
            const char c = HandPicture[static_cast<std::size_t>(y)][x];
            // In the second row, x = 4 is 'X' and sets both bits, giving opaque black; x = 5 is
            // '.' and sets only the mask, giving opaque white; x = 0 is blank and sets neither.
            if (c == 'X' || c == '.')
                mask.setPixel(x, y, 1);
            if (c == 'X')
                bits.setPixel(x, y, 1);
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), HandHotSpotX,
                   HandHotSpotY);
}

} // namespace logowerk
