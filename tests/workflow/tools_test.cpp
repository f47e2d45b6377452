// The large view's drawing tools on made logos and pictures: each tool's strokes compared byte
// for byte with the pixels they must change, every stroke one step of the history, the main
// view following, and the same tools on an AWBM picture's palette indices.

#include "awbm/awbm_format.h"
#include "editor/logo_pixels.h"
#include "workflow_fixture.h"

#include <variant>

namespace logowerk::testing {
namespace {

constexpr std::uint32_t White = 0xFFFFFFFF, Black = 0xFF000000;

// A point of the large view's picture: the middle of a logo pixel, or any point given as it is.
struct At {
    std::variant<Point, std::pair<double, double>> where;
    At(Point p) : where(p) {}                          // NOLINT: a table reads better without
    At(double x, double y) : where(std::pair{x, y}) {} // the type's name in every row
};

// A tall logo's bytes whose glyphs are clear but for `set`, every cell attribute 15.
Bytes logoWith(const std::vector<Point>& set) {
    Bytes file(static_cast<std::size_t>(TallGrid.fileSize), 0);
    file[0] = 17;
    file[1] = 9;
    std::fill(file.begin() + 2, file.begin() + TallGrid.glyphOffset, 15);
    for (const Point p : set)
        file[static_cast<std::size_t>(pixelByteOffset(LogoVariant::Tall, p.x, p.y))] |=
            static_cast<std::uint8_t>(0x80 >> (p.x % 8));
    return file;
}

// The pixels of the box from (10, 10) to (15, 15) but its top-left corner, and the run of row
// 20 from x 0 to 7.
std::vector<Point> boxAndRun() {
    std::vector<Point> pixels;
    for (int i = 10; i <= 15; ++i)
        for (const Point p : {Point{i, 10}, Point{i, 15}, Point{10, i}, Point{15, i}})
            if (p != Point{10, 10} && std::find(pixels.begin(), pixels.end(), p) == pixels.end())
                pixels.push_back(p);
    for (int x = 0; x < 8; ++x)
        pixels.push_back({x, 20});
    return pixels;
}

std::vector<Point> run(Point from, Point to) {
    std::vector<Point> pixels;
    for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x)
            pixels.push_back({x, y});
    return pixels;
}

class ToolsTest : public WorkflowTest {
  protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        start();
        wf->backupToggled(false);
    }
    LargeViewFlow& large() { return wf->largeView(); }

    void openLogo(const Bytes& file) {
        writeBytes(path("DRAW.EPA"), file);
        openEpa(path("DRAW.EPA"));
        large().opened();
        (void)large().refresh();
    }
    // Where a point lies in the large view's logo drawing with the grid shown.
    static std::pair<double, double> point(const At& at) {
        if (const auto* raw = std::get_if<std::pair<double, double>>(&at.where))
            return *raw;
        const Point p = std::get<Point>(at.where);
        const Point origin = cellOrigin({p.y / CellHeight, p.x / CellWidth}, Grid::Shown);
        return {origin.x + p.x % CellWidth + 0.5, origin.y + p.y % CellHeight + 0.5};
    }
    // A press at the first point, moves to the others with the button held, the release.
    void stroke(Tool tool, PointerButton button, const std::vector<At>& path) {
        large().toolSelected(tool);
        const auto [x, y] = point(path.front());
        large().mousePressed(x, y, button);
        for (std::size_t i = 1; i < path.size(); ++i) {
            const auto [mx, my] = point(path[i]);
            large().mouseMoved(mx, my, true);
        }
        large().mouseReleased();
    }
    std::uint32_t mainViewPixel(Point p) {
        const auto [x, y] = point(p);
        return wf->view().pixel(static_cast<int>(x), static_cast<int>(y));
    }
};

TEST_F(ToolsTest, EachToolChangesExactlyItsPixelsInOneUndoStep) {
    struct Case {
        const char* what;
        Tool tool;
        PointerButton button;
        std::vector<At> path;
        std::vector<Point> set;
        std::vector<Point> cleared;
    };
    const std::vector<Point> line{{2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}, {8, 5}, {9, 5}};
    const Case cases[] = {
        {"the pencil sets the pixel pressed",
         Tool::Pencil,
         PointerButton::Left,
         {Point{3, 5}},
         {{3, 5}},
         {}},
        {"a pencil drag leaves no gap, also across a cell's edge",
         Tool::Pencil,
         PointerButton::Left,
         {Point{5, 1}, Point{11, 3}},
         {{5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2}, {10, 3}, {11, 3}},
         {}},
        {"the pencil's right button clears",
         Tool::Pencil,
         PointerButton::Right,
         {Point{2, 20}, Point{5, 20}},
         {},
         run({2, 20}, {5, 20})},
        {"the middle button draws nothing",
         Tool::Pencil,
         PointerButton::Middle,
         {Point{3, 5}},
         {},
         {}},
        {"a line keeps only its last preview",
         Tool::Line,
         PointerButton::Left,
         {Point{2, 2}, Point{30, 40}, Point{9, 5}},
         line,
         {}},
        {"a line across the gap between two cells",
         Tool::Line,
         PointerButton::Left,
         {Point{6, 1}, Point{10, 1}},
         run({6, 1}, {10, 1}),
         {}},
        {"the line's right button clears",
         Tool::Line,
         PointerButton::Right,
         {Point{0, 20}, Point{7, 20}},
         {},
         run({0, 20}, {7, 20})},
        {"a line may end off the logo and is cut at its edge",
         Tool::Line,
         PointerButton::Left,
         {Point{130, 4}, At(400.0, 5.5)},
         run({130, 4}, {135, 4}),
         {}},
        {"a line pressed off the logo draws nothing",
         Tool::Line,
         PointerButton::Left,
         {At(-3.0, -3.0), Point{5, 5}},
         {},
         {}},
        {"a rectangle's outline, its last preview",
         Tool::Rectangle,
         PointerButton::Left,
         {Point{1, 30}, Point{50, 60}, Point{4, 32}},
         {{1, 30}, {2, 30}, {3, 30}, {4, 30}, {1, 31}, {4, 31}, {1, 32}, {2, 32}, {3, 32}, {4, 32}},
         {}},
        {"a rectangle dragged off the logo keeps the sides inside",
         Tool::Rectangle,
         PointerButton::Left,
         {Point{130, 120}, At(400.0, 300.0)},
         [] {
             std::vector<Point> sides = run({130, 120}, {135, 120});
             for (int y = 121; y < 126; ++y)
                 sides.push_back({130, y});
             return sides;
         }(),
         {}},
        {"a fill stays inside four-connected edges",
         Tool::Fill,
         PointerButton::Left,
         {Point{12, 12}},
         run({11, 11}, {14, 14}),
         {}},
        {"a fill with the right button clears the run",
         Tool::Fill,
         PointerButton::Right,
         {Point{3, 20}},
         {},
         run({0, 20}, {7, 20})},
        {"a fill on a pixel that is so already changes nothing",
         Tool::Fill,
         PointerButton::Left,
         {Point{12, 10}},
         {},
         {}},
        {"a press beside the logo draws nothing",
         Tool::Pencil,
         PointerButton::Left,
         {At(154.5, 5.5)},
         {},
         {}},
    };
    const Bytes before = logoWith(boxAndRun());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        wf->backupToggled(false);
        openLogo(before);
        std::vector<Point> after = boxAndRun();
        after.insert(after.end(), c.set.begin(), c.set.end());
        std::erase_if(after, [&](Point p) {
            return std::find(c.cleared.begin(), c.cleared.end(), p) != c.cleared.end();
        });
        const Bytes expected = logoWith(after);

        stroke(c.tool, c.button, c.path);
        EXPECT_EQ(imageBytes(expected.size()), expected);
        const bool changes = expected != before;
        EXPECT_EQ(wf->canUndo(), changes);
        EXPECT_EQ(wf->document().unsaved(), changes);
        // The main view follows: white where set, black where cleared.
        for (const Point p : c.set)
            EXPECT_EQ(mainViewPixel(p), White) << p.x << "," << p.y;
        for (const Point p : c.cleared)
            EXPECT_EQ(mainViewPixel(p), Black) << p.x << "," << p.y;
        if (!changes)
            continue;
        // One stroke, one step.
        wf->undoClicked();
        EXPECT_EQ(imageBytes(before.size()), before);
        EXPECT_FALSE(wf->canUndo());
        EXPECT_FALSE(wf->document().unsaved());
        wf->redoClicked();
        EXPECT_EQ(imageBytes(expected.size()), expected);
    }
}

TEST_F(ToolsTest, TheDrawnLogoIsWhatSaveEpaWrites) {
    openLogo(logoWith({}));
    stroke(Tool::Line, PointerButton::Left, {Point{0, 0}, Point{135, 125}});
    stroke(Tool::Fill, PointerButton::Left, {Point{100, 10}});
    saveAs(path("SAVED.EPA"));
    // The diagonal's pixel in each column is the row nearest to x * 125 / 135 (never a tie);
    // the fill takes every pixel above it, which the diagonal's steps keep apart from the rest.
    std::vector<Point> set;
    for (int x = 0; x < 136; ++x)
        for (int y = 0; y <= (50 * x + 27) / 54; ++y)
            set.push_back({x, y});
    EXPECT_EQ(readBytes(path("SAVED.EPA")), logoWith(set));
}

TEST_F(ToolsTest, TheEyedropperTakesACellsWholeByteIntoThePalette) {
    Bytes file = logoWith({});
    file[2 + 17 * 2 + 3] = 0x9E; // cell (2, 3): blinking yellow on blue
    openLogo(file);
    large().toolSelected(Tool::Eyedropper);
    for (const PointerButton button : {PointerButton::Left, PointerButton::Right}) {
        large().foregroundSelected(0);
        large().backgroundSelected(0);
        const auto [x, y] = point(Point{3 * 8 + 2, 2 * 14 + 5});
        large().mousePressed(x, y, button);
        large().mouseReleased();
        EXPECT_EQ(large().brush(), (TextAttribute{14, 1, true}));
    }
    EXPECT_EQ(imageBytes(file.size()), file);
    EXPECT_FALSE(wf->canUndo());
    // The cell colour then paints with it.
    stroke(Tool::CellColour, PointerButton::Left, {Point{0, 0}});
    EXPECT_EQ(wf->epaImage()[2], 0x9E);
}

TEST_F(ToolsTest, TheBoardDrawingDrawsThePixelsTheBoardShowsThere) {
    openLogo(logoWith(boxAndRun()));
    large().boardDrawingToggled(true);
    (void)large().refresh();
    // The logo's pixel (9, 15) is at (480 + 9, 14 + 15) on the board's screen.
    large().toolSelected(Tool::Pencil);
    large().mousePressed(489.5, 29.5);
    large().mouseMoved(491.5, 29.5, true);
    large().mouseReleased();
    large().toolSelected(Tool::Fill);
    large().mousePressed(480 + 12.5, 14 + 12.5);
    large().mouseReleased();
    // Off the logo nothing is drawn.
    large().toolSelected(Tool::Pencil);
    large().mousePressed(470.5, 29.5);
    large().mouseReleased();
    std::vector<Point> after = boxAndRun();
    for (const Point p : run({9, 15}, {11, 15}))
        if (std::find(after.begin(), after.end(), p) == after.end())
            after.push_back(p);
    for (const Point p : run({11, 11}, {14, 14}))
        after.push_back(p);
    EXPECT_EQ(imageBytes(TallGrid.fileSize), logoWith(after));
    // Only the two cells drawn into (column 1, rows 0 and 1) are drawn again on the screen.
    EXPECT_EQ(large().refresh(), (Rect{488, 14, 8, 28}));
}

// A 12 x 8 picture of 16 colours: value 0 but for a wall of 3 at x = 6 and a 5 at (2, 2).
awbm::Picture wallPicture() {
    awbm::Picture picture;
    picture.width = 12;
    picture.height = 8;
    picture.pixels.assign(12 * 8, 0);
    for (int y = 0; y < 8; ++y)
        picture.pixels[static_cast<std::size_t>(y * 12 + 6)] = 3;
    picture.pixels[2 * 12 + 2] = 5;
    picture.palette.assign(awbm::VgaLevels.begin(), awbm::VgaLevels.end());
    return picture;
}

TEST_F(ToolsTest, TheToolsDrawAPicturesPaletteIndices) {
    struct Case {
        const char* what;
        Tool tool;
        PointerButton button;
        std::vector<Point> path;
        std::vector<Point> drawn; // the pixels that take the selected entry 9, or 0 (right)
    };
    const Case cases[] = {
        {"the pencil draws the selected entry",
         Tool::Pencil,
         PointerButton::Left,
         {{1, 1}, {3, 1}},
         run({1, 1}, {3, 1})},
        {"the pencil's right button draws entry 0",
         Tool::Pencil,
         PointerButton::Right,
         {{2, 2}},
         {{2, 2}}},
        {"a line",
         Tool::Line,
         PointerButton::Left,
         {{0, 7}, {11, 0}, {4, 3}},
         {{0, 7}, {1, 6}, {2, 5}, {3, 4}, {4, 3}}},
        {"a rectangle cut at the picture's edge",
         Tool::Rectangle,
         PointerButton::Left,
         {{9, 6}, {20, 20}},
         {{9, 6}, {10, 6}, {11, 6}, {9, 7}}},
        {"a fill stops at the wall and at the other value",
         Tool::Fill,
         PointerButton::Left,
         {{0, 0}},
         [] {
             std::vector<Point> area = run({0, 0}, {5, 7});
             std::erase(area, Point{2, 2});
             return area;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        writeBytes(path("wall.awbm"), awbm::awbmFileBytes(wallPicture()));
        openEpa(path("wall.awbm"));
        large().opened();
        (void)large().refresh();
        large().entrySelected(9);
        large().toolSelected(c.tool);
        large().mousePressed(c.path[0].x + 0.5, c.path[0].y + 0.5, c.button);
        for (std::size_t i = 1; i < c.path.size(); ++i)
            large().mouseMoved(c.path[i].x + 0.5, c.path[i].y + 0.5, true);
        large().mouseReleased();

        awbm::Picture expected = wallPicture();
        for (const Point p : c.drawn)
            expected.pixels[static_cast<std::size_t>(p.y * 12 + p.x)] =
                c.button == PointerButton::Left ? 9 : 0;
        ASSERT_TRUE(wf->document().awbmPicture());
        EXPECT_EQ(*wf->document().awbmPicture(), expected);
        // Only what changed is drawn again, in the entry's colour.
        Rect changed;
        for (const Point p : c.drawn)
            changed = united(changed, {p.x, p.y, 1, 1});
        EXPECT_EQ(large().refresh(), changed);
        const std::uint32_t colour = c.button == PointerButton::Left ? 0xFF5555FF : Black;
        EXPECT_EQ(large().picture().pixel(c.drawn[0].x, c.drawn[0].y), colour);
        // One step, and the main view stays empty through it.
        wf->undoClicked();
        EXPECT_EQ(*wf->document().awbmPicture(), wallPicture());
        EXPECT_FALSE(wf->document().unsaved());
        EXPECT_TRUE(viewIsBlank());
    }
}

TEST_F(ToolsTest, OnAPictureTheEyedropperChoosesTheEntryAndTheBoardDrawingDraws) {
    writeBytes(path("wall.awbm"), awbm::awbmFileBytes(wallPicture()));
    openEpa(path("wall.awbm"));
    large().opened();
    EXPECT_EQ(large().selectedEntry(), 15);
    large().entrySelected(16); // no entry of a 16-colour picture
    EXPECT_EQ(large().selectedEntry(), 15);
    large().toolSelected(Tool::Eyedropper);
    large().mousePressed(6.5, 3.5);
    large().mouseReleased();
    EXPECT_EQ(large().selectedEntry(), 3);
    EXPECT_FALSE(wf->canUndo());
    // The cell colour cannot be chosen for a picture; the pencil stands in for it.
    EXPECT_FALSE(large().toolAvailable(Tool::CellColour));
    large().toolSelected(Tool::CellColour);
    EXPECT_EQ(large().tool(), Tool::Pencil);

    // On the board's screen the picture's top-left pixel is at (480, 16).
    large().boardDrawingToggled(true);
    (void)large().refresh();
    large().mousePressed(480 + 1.5, 16 + 4.5);
    large().mouseReleased();
    awbm::Picture expected = wallPicture();
    expected.pixels[4 * 12 + 1] = 3;
    EXPECT_EQ(*wf->document().awbmPicture(), expected);
    EXPECT_EQ(large().refresh(), (Rect{481, 20, 1, 1}));
    EXPECT_EQ(large().picture().pixel(481, 20), 0xFF00AAAAu); // VGA cyan
}

} // namespace
} // namespace logowerk::testing
