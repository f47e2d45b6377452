#pragma once
// The large view's drawing tools, without a toolkit: what each of them does to the document
// between the press and the release of a mouse button. The view hands over the pointer as a
// pixel of the document (Document::pixelArea()); the release makes the stroke one step.

#include "workflow/document.h"

#include <array>
#include <cstdint>
#include <optional>

namespace logowerk {

enum class Tool {
    CellColour, // a cell takes the palette's whole attribute byte (a logo only)
    Pencil,     // pixels under the pointer
    Line,       // a straight line from the press to the pointer
    Rectangle,  // the outline of a rectangle from the press to the pointer
    Fill,       // the four-connected area of equal pixels under the pointer
    Eyedropper, // the colours under the pointer go into the palette
};

inline constexpr std::array<Tool, 6> AllTools{Tool::CellColour, Tool::Pencil, Tool::Line,
                                              Tool::Rectangle,  Tool::Fill,   Tool::Eyedropper};

// The key that chooses a tool, as in common pixel editors, the same in both languages: C, B,
// L, R, G, I.
constexpr char toolKey(Tool tool) {
    switch (tool) {
    case Tool::CellColour:
        return 'C';
    case Tool::Pencil:
        return 'B';
    case Tool::Line:
        return 'L';
    case Tool::Rectangle:
        return 'R';
    case Tool::Fill:
        return 'G';
    case Tool::Eyedropper:
        return 'I';
    }
    return '?';
}

// Whether the tool draws pixels: the pencil, the line, the rectangle and the fill.
constexpr bool drawsPixels(Tool tool) {
    return tool == Tool::Pencil || tool == Tool::Line || tool == Tool::Rectangle ||
           tool == Tool::Fill;
}

// A stroke of a tool that draws pixels, from its press on.
struct Stroke {
    Tool tool = Tool::Pencil;
    std::uint8_t value = 0; // what its pixels become
    Point start;            // the pixel of the press
    Point last;             // the pixel the pointer was last on
    bool onPicture = false; // drawn on an AWBM picture, not on a logo
};

// The press of a tool that draws pixels at pixel p with value (a logo's pixels: 1 sets, 0
// clears): the pencil sets p, the line and the rectangle begin with p alone, the fill fills the
// area of p. Pending changes become a step first. nullopt, with nothing changed, when the tool
// draws no pixels or p lies outside the document's pixels.
[[nodiscard]] std::optional<Stroke> beginStroke(Document& document, Tool tool, Point p,
                                                std::uint8_t value);

// The pointer of the stroke moved to p, which may lie off the pixels: the pencil draws the
// line from where it was, the line and the rectangle are drawn anew to p. Returns whether the
// stroke goes on: false once the document holds something other than what it began on.
bool continueStroke(Document& document, Stroke& stroke, Point p);

} // namespace logowerk
