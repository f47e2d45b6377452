/*
 * Supplies the byte-exact reference data the cli tests compare against and registers the linked Qt
 * commands. The registration runs as a constant's initialiser, so no test has to call it. Both
 * functions build a new list per call, which a caller may alter freely.
 */
#include "cli_test_support.h"

#include "cli/commands.h"
#include "cli/qt_commands.h"

#include <sstream>

namespace logowerk::cli::test {
namespace {

// The commands run in-process find the Qt part linked into the tests, not a module beside
// the test program.
[[maybe_unused]] const bool qtCommandsLinked = (useQtCommands(&linkedQtCommands()), true);

} // namespace

Bytes expectedBmpHeader(bool tall) {
    Bytes header{66, 77,  22, 10, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,   40, 0, 0,   0,   136, 0,  0,
                 0,  126, 0,  0,  0, 1, 0, 1, 0, 0, 0,  0, 0, 216, 9,  0, 0,   18,  11,  0,  0,
                 18, 11,  0,  0,  2, 0, 0, 0, 2, 0, 0,  0, 0, 0,   0,  0, 255, 255, 255, 255};
    // The multi-byte fields are little-endian: 206 + 6 * 256 = 1742 bytes of file, and 144 + 6 *
    // 256 = 1680 = 20 * 84 bytes of rows.
    if (!tall) {
        header[2] = 206;
        header[3] = 6;
        header[22] = 84;
        header[34] = 144;
        header[35] = 6;
    }
    return header;
}

Bytes expectedTrailer() {
    return {0x07, 0x1F, 0x1F, 0x3F, 0x3F, 0x7F, 0x7F, 0x7F, 0x3F, 0x3F, 0x1F, 0x1F, 0x07, 0x00,
            0x80, 0xE0, 0xE0, 0xF0, 0xF0, 0xF8, 0xF8, 0xF8, 0xF0, 0xF0, 0xE0, 0xE0, 0x80, 0x00,
            0x00, 0x0E, 0x1D, 0x3D, 0x7B, 0xFB, 0x07, 0x07, 0x0F, 0x0F, 0x1E, 0x18, 0x20, 0x00,
            0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xC7, 0x03, 0x03, 0x03, 0x01, 0x00,
            0x00, 0xE0, 0xE0, 0xE0, 0xC0, 0xC0, 0xC0, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00, 0x00};
}

} // namespace logowerk::cli::test
