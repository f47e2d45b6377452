#pragma once
// Why a picture is not imported, as plain values: the import finds it, and the window and the
// command-line tool word it (workflow/picture_import_texts.h). No toolkit, so that the
// workflow can hold it without the picture code.

#include <string>

namespace logowerk {

// Why a picture cannot be imported, with the numbers its message gives.
struct PictureRefusal {
    enum class Kind {
        Unreadable,   // not a picture the reader knows, or damaged beyond reading
        Incomplete,   // its file ends before anything could be read
        Drawing,      // a vector drawing
        TooLarge,     // more pixels, or decoded bytes, than the import takes on
        TooManyScans, // a JPEG whose scans would take too long to read
    };
    Kind kind = Kind::Unreadable;
    int width = 0;            // the picture's size, where known
    int height = 0;           //
    long long pixelLimit = 0; // TooLarge: the most pixels a picture like it may have
    int bitsPerPixel = 0;     // TooLarge: the depth, when that set the limit; else 0
    int scans = 0;            // TooManyScans
    std::string reason;       // Unreadable: the reader's own words, where it gave any

    friend bool operator==(const PictureRefusal&, const PictureRefusal&) = default;
};

} // namespace logowerk
