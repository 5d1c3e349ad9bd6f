// sink_pixels_test.cpp: the GUI's drawing sink draws exactly what raylib's own
// DrawRectangle and DrawTextCodepoint draw, pixel for pixel.
//
// The GUI library is linked with the sink's two entry points redirected
// (-Wl,--wrap) to a switch: each call goes on to the sink, or is drawn one
// primitive at a time through raylib's functions. In one real window (under
// the suite's private Xvfb) a mixed screen of controls is drawn both ways into
// two render textures within one frame, and the two pictures are compared
// byte for byte: with raylib's default font and a TrueType font, at text sizes
// that are and are not multiples of the font's size, faded, under a rotated and
// zoomed 2D camera, inside a scissor rectangle, and past the point where
// raylib's render batch is full and flushes in the middle of the GUI's quads.
// A second check compares what the two ways leave in small render batches of
// the test's own: the draws, and every vertex with its depth, texture
// coordinates, normal and colour, so that the calls the sink leaves out (state
// that nothing changed) are shown to change nothing, flushes included, both
// where the sink writes its quads straight into the batch (rlReserveQuads,
// also redirected here to count what it hands out) and where it declines.
#include <gtest/gtest.h>

#include "dravel_gui.h"
#include "internal.h"
#define RLGL_RESERVE_QUADS
#include "rlgl.h"

#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool throughRaylib = false;  // which way the sink's calls go
int sinkCalls = 0, raylibCalls = 0;
long reservedQuads = 0;  // handed out by rlReserveQuads

}  // namespace

extern "C" {
void __real_GuiSinkRectangles(const PixelRect *rects, int count);
void __real_GuiSinkGlyphs(const GlyphQuad *glyphs, int count, float size, Color color);

void __wrap_GuiSinkRectangles(const PixelRect *rects, int count)
{
    if (!throughRaylib) {
        sinkCalls += count;
        __real_GuiSinkRectangles(rects, count);
        return;
    }
    raylibCalls += count;
    for (int i = 0; i < count; i++) DrawRectangle(rects[i].x, rects[i].y, rects[i].width, rects[i].height, rects[i].color);
}

int __real_rlReserveQuads(unsigned int id, int count, rlQuadSpan *span);
int __wrap_rlReserveQuads(unsigned int id, int count, rlQuadSpan *span)
{
    const int quads = __real_rlReserveQuads(id, count, span);
    reservedQuads += quads;
    return quads;
}

void __wrap_GuiSinkGlyphs(const GlyphQuad *glyphs, int count, float size, Color color)
{
    if (!throughRaylib) {
        sinkCalls += count;
        __real_GuiSinkGlyphs(glyphs, count, size, color);
        return;
    }
    raylibCalls += count;
    for (int i = 0; i < count; i++) DrawTextCodepoint(gui.font, glyphs[i].codepoint, glyphs[i].position, size, color);
}
}  // extern "C"

namespace {

constexpr int kWidth = 640, kHeight = 400;
constexpr const char *kTrueType = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Controls of every kind of primitive: filled and bordered rectangles, icons,
// text aligned and wrapped, an ellipsis, a text with a byte outside ASCII.
void MixedScreen()
{
    static bool check = true;
    static float slider = 37;
    static int active = 1, scroll = 0, listActive = 2, combo = 1;
    static char edit[64] = "Edit me: caf\xc3\xa9";
    GuiPanel(Rectangle{8, 8, 300, 380}, "#15#Panel with a title");
    GuiButton(Rectangle{20, 44, 120, 26}, "#5#Open files");
    GuiButton(Rectangle{150, 44, 60, 26}, "A label far too long for it");
    GuiLabel(Rectangle{20, 76, 200, 20}, "Plain label, caf\xc3\xa9 and W");
    GuiCheckBox(Rectangle{20, 100, 14, 14}, "Check me", &check);
    GuiSlider(Rectangle{60, 122, 160, 16}, "Vol", "37%", &slider, 0, 100);
    GuiToggleGroup(Rectangle{20, 146, 50, 22}, "One;Two;Three", &active);
    GuiListView(Rectangle{20, 176, 180, 100}, "Alpha;Beta;Gamma;Delta;Epsilon;Zeta;Eta", &scroll, &listActive);
    GuiTextBox(Rectangle{20, 284, 200, 26}, edit, sizeof edit, false);
    GuiComboBox(Rectangle{20, 316, 150, 24}, "Red;Green;Blue", &combo);
    GuiStatusBar(Rectangle{8, 372, 300, 20}, "#191#Status: ready");
    GuiDrawIcon(212, 240, 76, 3, Color{20, 90, 200, 255});
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, GUI_TEXT_WRAP_WORD);
    GuiLabel(Rectangle{320, 20, 300, 180},
             "Words wrapped into a column of text that is much narrower than the text itself, "
             "so that it takes several rows.\nA second line.");
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, GUI_TEXT_WRAP_NONE);
    GuiGroupBox(Rectangle{320, 210, 300, 170}, "Group");
    GuiProgressBar(Rectangle{340, 230, 200, 16}, "Left", "Right", &slider, 0, 100);
    GuiToggle(Rectangle{340, 256, 120, 24}, "#8#Toggle", &check);
}

// The screen drawn the given way into `target`; returns its pixels (RGBA).
std::string Picture(RenderTexture2D target, bool raylib, const std::function<void()> &draw)
{
    throughRaylib = raylib;
    BeginTextureMode(target);
    ClearBackground(Color{250, 250, 250, 255});
    draw();
    EndTextureMode();
    throughRaylib = false;
    Image image = LoadImageFromTexture(target.texture);
    std::string pixels(static_cast<const char *>(image.data), static_cast<size_t>(image.width * image.height * 4));
    UnloadImage(image);
    return pixels;
}

// Draws the screen both ways in one frame and compares; also checks that the
// sink and raylib each drew, and that the picture is not blank.
void ExpectSamePixels(const std::function<void()> &draw)
{
    RenderTexture2D a = LoadRenderTexture(kWidth, kHeight), b = LoadRenderTexture(kWidth, kHeight);
    sinkCalls = raylibCalls = 0;
    BeginDrawing();
    const std::string fast = Picture(a, false, draw);
    const std::string reference = Picture(b, true, draw);
    EndDrawing();
    UnloadRenderTexture(a);
    UnloadRenderTexture(b);

    EXPECT_GT(sinkCalls, 0);
    EXPECT_EQ(sinkCalls, raylibCalls);
    ASSERT_EQ(fast.size(), reference.size());
    size_t inked = 0, first = fast.size();
    for (size_t i = 0; i + 3 < fast.size(); i += 4) {
        if (std::memcmp(&fast[i], "\xfa\xfa\xfa", 3) != 0) inked++;
        if (first == fast.size() && std::memcmp(&fast[i], &reference[i], 4) != 0) first = i;
    }
    EXPECT_GT(inked, 2000u) << "the screen is nearly blank";
    EXPECT_EQ(first, fast.size()) << "first differing pixel at (" << first / 4 % kWidth << ", "
                                  << first / 4 / kWidth << ")";
}

// What a render batch holds: its draws, the data of every vertex in it, and
// the depth of the next primitive.
struct BatchContents {
    std::string draws;  // mode, vertex count, alignment and texture of each
    std::string vertices, texcoords, normals, colors;
    float depth = 0;
};

BatchContents Contents(const rlRenderBatch &batch)
{
    BatchContents c;
    int vertexCount = 0;
    for (int i = 0; i < batch.drawCounter; i++) {
        const rlDrawCall &d = batch.draws[i];
        c.draws += std::to_string(d.mode) + " " + std::to_string(d.vertexCount) + " " +
                   std::to_string(d.vertexAlignment) + " " + std::to_string(d.textureId) + "\n";
        vertexCount += d.vertexCount + d.vertexAlignment;
    }
    const rlVertexBuffer &v = batch.vertexBuffer[batch.currentBuffer];
    const auto n = static_cast<size_t>(vertexCount);
    c.vertices.assign(reinterpret_cast<const char *>(v.vertices), n * 3 * sizeof(float));
    c.texcoords.assign(reinterpret_cast<const char *>(v.texcoords), n * 2 * sizeof(float));
    c.normals.assign(reinterpret_cast<const char *>(v.normals), n * 3 * sizeof(float));
    c.colors.assign(reinterpret_cast<const char *>(v.colors), n * 4);
    c.depth = batch.currentDepth;
    return c;
}

// Draws the screen once each way into a fresh batch of `quads` quads of its
// own (flushed whenever it is full) and compares what each batch holds at the
// end: a flush at another place, a vertex of another depth, colour, texture
// or normal, or a draw on another texture shows there. `after` runs once the
// batch is read, before it is flushed (a camera ends there). Returns the
// quads the sink drew, and how many of them it wrote straight into the batch.
struct SinkQuads {
    long drawn = 0, direct = 0;
};
SinkQuads ExpectSameBatch(int quads, const std::function<void()> &draw, const std::function<void()> &after)
{
    BatchContents contents[2];
    SinkQuads sink;
    BeginDrawing();
    for (int way = 0; way < 2; way++) {
        rlRenderBatch batch = rlLoadRenderBatch(1, quads);
        rlSetRenderBatchActive(&batch);
        throughRaylib = way == 1;
        sinkCalls = raylibCalls = 0;
        reservedQuads = 0;
        draw();
        throughRaylib = false;
        contents[way] = Contents(batch);
        if (way == 0) sink = SinkQuads{sinkCalls, reservedQuads};
        after();
        rlSetRenderBatchActive(nullptr);  // flushes it
        rlUnloadRenderBatch(batch);
        EXPECT_GT(way == 0 ? sinkCalls : raylibCalls, 0);
    }
    EndDrawing();
    const BatchContents &fast = contents[0], &reference = contents[1];
    EXPECT_FALSE(reference.vertices.empty()) << "nothing was left in the batch to compare";
    EXPECT_EQ(fast.draws, reference.draws);
    EXPECT_TRUE(fast.vertices == reference.vertices) << "positions or depths differ";
    EXPECT_TRUE(fast.texcoords == reference.texcoords) << "texture coordinates differ";
    EXPECT_TRUE(fast.normals == reference.normals) << "normals differ";
    EXPECT_TRUE(fast.colors == reference.colors) << "colours differ";
    EXPECT_EQ(fast.depth, reference.depth);
    return sink;
}

class SinkPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(kWidth, kHeight, "sink pixels");
    }
    static void TearDownTestSuite() { CloseWindow(); }
    void SetUp() override
    {
        ASSERT_TRUE(IsWindowReady());
        GuiLoadStyleDefault();
        GuiSetAlpha(1.0f);
    }
};

TEST_F(SinkPixels, DefaultFontAtItsOwnSizeAndOthers)
{
    for (int size : {10, 20, 13, 7}) {
        SCOPED_TRACE("text size " + std::to_string(size));
        GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, size);
        ExpectSamePixels(MixedScreen);
    }
}

TEST_F(SinkPixels, TrueTypeFontAtItsOwnSizeAndOthers)
{
    ASSERT_EQ(0, access(kTrueType, R_OK)) << kTrueType << " is missing (fonts-dejavu-core; scripts/bootstrap.sh installs it)";
    // Padded glyphs with offsets, in an atlas of another size than the default font's.
    Font font = LoadFontEx(kTrueType, 18, nullptr, 300);
    ASSERT_GT(font.glyphCount, 0);
    GuiSetFont(font);
    for (int size : {18, 36, 15, 11}) {
        SCOPED_TRACE("text size " + std::to_string(size));
        GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, size);
        ExpectSamePixels(MixedScreen);
    }
    GuiLoadStyleDefault();  // releases the font
}

TEST_F(SinkPixels, FadedUnderACameraAndInsideAScissorRectangle)
{
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 13);
    GuiSetAlpha(0.6f);
    ExpectSamePixels([] {
        BeginMode2D(Camera2D{Vector2{330, 40}, Vector2{10, 5}, 13.0f, 1.37f});
        MixedScreen();
        EndMode2D();
    });
    ExpectSamePixels([] {
        BeginScissorMode(37, 51, 251, 203);
        MixedScreen();
        EndScissorMode();
    });
}

TEST_F(SinkPixels, ThroughTheBatchFlushInTheMiddleOfARun)
{
    // Far more quads than one batch holds (8192), at shifting offsets so that
    // a flush falls inside runs of rectangles and of glyphs.
    ExpectSamePixels([] {
        for (int i = 0; i < 40; i++) {
            BeginMode2D(Camera2D{Vector2{static_cast<float>(i % 7), static_cast<float>(i % 5)}, Vector2{0, 0}, 0.0f, 1.0f});
            MixedScreen();
            EndMode2D();
        }
    });
}

TEST_F(SinkPixels, TheBatchGetsTheVerticesRaylibPutsIntoIt)
{
    ASSERT_EQ(0, access(kTrueType, R_OK)) << kTrueType << " is missing";
    Texture2D white{};
    const auto shapesOnAnotherTexture = [&] {
        // A script may draw its shapes from a texture of its own.
        Image image = GenImageColor(4, 4, WHITE);
        white = LoadTextureFromImage(image);
        UnloadImage(image);
        SetShapesTexture(white, Rectangle{1, 1, 2, 2});
    };
    // A damaged font: a glyph whose padded atlas rectangle has a negative width
    // or height, which raylib draws mirrored (the sink leaves it to it).
    const auto damagedFont = [](int codepoint, bool width) {
        return [=] {
            Font font = LoadFontEx(kTrueType, 18, nullptr, 300);
            Rectangle &atlas = font.recs[GetGlyphIndex(font, codepoint)];
            (width ? atlas.width : atlas.height) = -40.0f - 2.0f * static_cast<float>(font.glyphPadding);
            GuiSetFont(font);
            GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 15);
        };
    };
    struct Case {
        const char *name;
        std::function<void()> setUp;
        bool damaged = false;
    } cases[] = {
        {"default font at 13", [] { GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 13); }},
        {"TrueType font at 15",
         [] {
             GuiSetFont(LoadFontEx(kTrueType, 18, nullptr, 300));
             GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, 15);
         }},
        {"faded", [] { GuiSetAlpha(0.6f); }},
        {"shapes from a texture of the script's", shapesOnAnotherTexture},
        {"a glyph of negative width", damagedFont('e', true), true},
        {"a glyph of negative height", damagedFont('o', false), true},
    };
    // Where the GUI's quads go: straight into the batch (with no matrix, and
    // under a camera, which only sets the matrix the batch is drawn with),
    // through the per-vertex calls (moved, turned and scaled by rlgl's own
    // matrix, which transforms each vertex and normal as it arrives), or
    // through them for as long as the current draw is not whole quads (after
    // half a quad of the script's own: with one texture for everything, rlgl
    // carries the odd half through its own flushes; a draw on another texture
    // starts whole).
    // Each ends with lines of the script's own, which take whatever texture,
    // texture coordinate and colour the GUI left current.
    enum class Direct { Always, Never, Some };
    const auto lines = [] {
        DrawLine(0, 0, 50, 50, RED);
        DrawLine(50, 0, 0, 50, BLUE);
    };
    const Camera2D camera{Vector2{330, 40}, Vector2{10, 5}, 13.0f, 1.37f};
    struct Placement {
        const char *name;
        Direct direct;
        std::function<void()> draw, after;
    } placements[] = {
        {"no matrix", Direct::Always, [&] { MixedScreen(); lines(); }, [] {}},
        {"a 2D camera", Direct::Always,
         [&] {
             BeginMode2D(camera);
             MixedScreen();
             lines();
         },
         [] { EndMode2D(); }},
        {"rlgl's matrix", Direct::Never,
         [&] {
             rlPushMatrix();
             rlTranslatef(3, 2, 0);
             rlRotatef(7.0f, 0, 0, 1);
             rlScalef(1.25f, 1.25f, 1);
             MixedScreen();
             rlPopMatrix();
             lines();
         },
         [] {}},
        {"after half a quad", Direct::Some,
         [&] {
             rlSetTexture(GetShapesTexture().id);
             rlBegin(RL_QUADS);
             rlColor4ub(1, 2, 3, 4);
             rlVertex2f(5, 6);
             rlVertex2f(7, 8);
             rlEnd();
             MixedScreen();
             lines();
         },
         [] {}},
    };
    for (const Case &c : cases) {
        for (const Placement &p : placements) {
            GuiLoadStyleDefault();
            GuiSetAlpha(1.0f);
            c.setUp();
            // Batch sizes that put the flushes at different places in the runs.
            for (int quads : {61, 100, 257}) {
                SCOPED_TRACE(std::string(c.name) + ", " + p.name + ", a batch of " + std::to_string(quads) + " quads");
                const SinkQuads sink = ExpectSameBatch(quads, p.draw, p.after);
                if (c.damaged && p.direct == Direct::Always) {
                    EXPECT_GT(sink.direct, 0) << "no quad was written straight into the batch";
                    EXPECT_LT(sink.direct, sink.drawn) << "a mirrored glyph was written as it is";
                    continue;
                }
                switch (p.direct) {
                case Direct::Always: EXPECT_EQ(sink.direct, sink.drawn) << "quads left to the per-vertex calls"; break;
                case Direct::Never: EXPECT_EQ(sink.direct, 0) << "quads written past rlgl's matrix"; break;
                case Direct::Some: EXPECT_LT(sink.direct, sink.drawn) << "half a quad went unnoticed"; break;
                }
            }
        }
    }
    SetShapesTexture(Texture2D{}, Rectangle{});  // raylib's own again
    UnloadTexture(white);
    GuiLoadStyleDefault();
}

}  // namespace
