// The text box: entering and leaving edit mode, typing and pasting within the
// caller's capacity, UTF-8, deletion and movement by codepoint and by word,
// key repeat, mouse placement, scrolling, read-only and wrap mode, drawing.
#include "textbox_support.h"

#include <string>
#include <vector>

namespace {

// Drives the text box one simulated frame at a time: a test sets up a buffer and the shared gui
// state, passes a frame of input to run with a call that draws the box, then checks the returned
// value, the buffer, the cursor and what was drawn. The caller holds the edit flag and passes it
// in, so a result of 1 is the box asking for that flag to be flipped. The cursor is a byte offset
// into the text, not a glyph count. Cursor and repeat counter live in gui and are shared between
// boxes, so tests set them by hand where the outcome depends on them.
constexpr Rectangle kBox{10, 10, 200, 30};  // text rectangle {15, 15, 190, 20}
// The text rectangle spans y 15 to 35, so 25 is its middle and the x coordinate alone decides what
// the pointer hits.
constexpr float kTextY = 25;                // a pointer y inside the text rectangle

// Serves for both the cursor bar and the mouse mark, which are drawn in the same colour.
const Color kPressedBorder = Hex(0x0492c7ff);

// The 2-pixel cursor bar of the last frame, if one was drawn.
std::optional<Rectangle> CursorBar()
{
    // Takes the first match, so it relies on no earlier rectangle in the log being 2 pixels wide.
    for (const Draw &d : log().rects())
        if (d.rect.width == 2) return d.rect;
    return std::nullopt;
}

// The 1-pixel mouse mark of the last frame, if one was drawn.
std::optional<Rectangle> MouseMarkBar()
{
    // The height of 20 is that of the text rectangle in a 30-pixel box; without it some other
    // one-pixel-wide rectangle could be taken for the mark. A box of another height would need
    // another number here.
    for (const Draw &d : log().rects())
        if (d.rect.width == 1 && d.rect.height == 20) return d.rect;
    return std::nullopt;
}

// Control is held rather than pressed, so callers chain the key that completes the shortcut.
Frame Ctrl() { return Frame().key(KEY_LEFT_CONTROL); }

}  // namespace

// ------------------------------------------------------------------ entering and leaving

TEST(TextBox, ClickInsideIdleBoxStartsEditingWithCursorAtEnd)
{
    // The cursor of 2 and the counter of 9 stand for what another box left behind. Starting to
    // edit has to replace both, or the new box would begin in mid-text with a key repeat already
    // under way.
    Buffer buf("hello", 32);
    gui.textBoxCursor = 2;
    gui.repeatFrames = 9;
    EXPECT_EQ(1, run(Frame().mouse(50, kTextY).press(), [&] { return buf.box(kBox, false); }));
    EXPECT_EQ(5, gui.textBoxCursor);
    EXPECT_EQ(0, gui.repeatFrames);

    // Editing: the bar sits after the last glyph (padding 4 + 5 glyphs of 7 + spacing 1).
    EXPECT_EQ(0, run(Frame(), [&] { return buf.box(kBox, true); }));
    // The optional must hold a value before the next line dereferences it, hence ASSERT rather
    // than EXPECT.
    ASSERT_TRUE(CursorBar());
    EXPECT_EQ((Rectangle{50, 15, 2, 20}), *CursorBar());
    EXPECT_EQ(kPressedBorder, log().fillAt(51, 20));
}

TEST(TextBox, IdleBoxTracksThePointerWithoutEditing)
{
    // The button is down but was not pressed in this frame, as when a drag that began elsewhere
    // passes over the box. That must not start editing.
    Buffer buf("hello", 32);
    EXPECT_EQ(0, run(Frame().mouse(50, kTextY).down(), [&] { return buf.box(kBox, false); }));
    EXPECT_EQ(Hex(0x5bb2d9ff), log().fillAt(10, 10));  // focused border, also while the button is held
    EXPECT_EQ(std::nullopt, log().fillAt(50, 20));  // no fill
    EXPECT_FALSE(CursorBar());

    // The opposite case: a real press, but outside the bounds, so the box returns 0 and goes back
    // to its normal border.
    EXPECT_EQ(0, run(Frame().mouse(300, 300).press(), [&] { return buf.box(kBox, false); }));
    EXPECT_EQ(Hex(0x838383ff), log().fillAt(10, 10));
    EXPECT_EQ("hello", log().text());
}

TEST(TextBox, EnterOrPressOutsideEndsEditingAndResetsTheCursor)
{
    // Three ways out: Enter with no pointer involved, a mouse press just outside the top left
    // corner, and a gamepad face button standing in for the mouse press to the right of the box.
    const Frame ends[] = {Frame().keyPress(KEY_ENTER), Frame().mouse(5, 5).press(),
                          Frame().mouse(300, 25).padPress(GAMEPAD_BUTTON_RIGHT_FACE_DOWN)};
    for (const Frame &f : ends) {
        Buffer buf("hello", 32);
        // Set again on each pass, because the previous way out has already zeroed the cursor and
        // the counter.
        gui.textBoxCursor = 3;
        gui.repeatFrames = 5;
        EXPECT_EQ(1, run(f, [&] { return buf.box(kBox, true); }));
        EXPECT_EQ(0, gui.textBoxCursor);
        EXPECT_EQ(0, gui.repeatFrames);
        EXPECT_EQ("hello", buf.str());
    }
}

TEST(TextBox, PressInPaddingNeitherEndsEditingNorMovesTheCursor)
{
    // x = 12 lies inside the bounds, which start at 10, but left of the text rectangle, which
    // starts at 15. The press is therefore neither outside, which would end editing, nor on the
    // text, which would move the cursor.
    Buffer buf("hello", 32);
    gui.textBoxCursor = 3;
    EXPECT_EQ(0, run(Frame().mouse(12, kTextY).press(), [&] { return buf.box(kBox, true); }));
    EXPECT_EQ(3, gui.textBoxCursor);
    EXPECT_FALSE(MouseMarkBar());
}

// ------------------------------------------------------------------ typing within the capacity

TEST(TextBox, TypedCodepointIsInsertedOnlyWhenItFitsWithTheTerminator)
{
    struct Case { const char *before; int capacity; std::string typed; const char *after; };
    const Case cases[] = {
        {"abcde", 8, "\xc3\xa9", "abcde\xc3\xa9"},           // 5 + 2 < 8
        {"abcdef", 8, "\xc3\xa9", "abcdef"},                  // 6 + 2 = 8: no room for the terminator
        {"abcdef", 8, "g", "abcdefg"},                        // the last free byte
        {"abcdefg", 8, "h", "abcdefg"},                       // full
        {"abc", 8, "\xe2\x82\xac", "abc\xe2\x82\xac"},        // 3 bytes
        {"abc", 8, "\xf0\x9f\x98\x80", "abc\xf0\x9f\x98\x80"},  // 4 bytes, 3 + 4 < 8
        {"abcd", 8, "\xf0\x9f\x98\x80", "abcd"},              // 4 + 4 = 8
        {"", 1, "a", ""},                                     // room for the terminator only
    };
    for (const Case &c : cases) {
        Buffer buf(c.before, c.capacity);
        // strlen counts bytes, which is the cursor's unit: after é is added to "abcde" the cursor
        // goes from 5 to 7.
        gui.textBoxCursor = static_cast<int>(std::strlen(c.before));
        run(Frame().type(c.typed), [&] { return buf.box(kBox, true); });
        EXPECT_EQ(c.after, buf.str()) << c.before << " + " << c.typed;
        EXPECT_EQ(static_cast<int>(std::strlen(c.after)), gui.textBoxCursor) << c.before << " + " << c.typed;
        EXPECT_TRUE(buf.intact()) << c.before << " + " << c.typed;
    }
}

TEST(TextBox, CharactersThatAreNotPrintableScalarValuesAreIgnored)
{
    // Control characters up to 31, negative numbers, both ends of the surrogate range, the first
    // value past U+10FFFF and the largest int.
    for (int cp : {0, 9, 10, 31, -1, -200, 0xD800, 0xDFFF, 0x110000, 0x7FFFFFFF}) {
        Buffer buf("ab", 16);
        gui.textBoxCursor = 2;
        Frame f;
        // Put straight into the queue, since surrogates, negative numbers and values past U+10FFFF
        // have no valid UTF-8 form that a typed string could carry.
        f.chars.push_back(cp);
        run(f, [&] { return buf.box(kBox, true); });
        EXPECT_EQ("ab", buf.str()) << cp;
        EXPECT_EQ(2, gui.textBoxCursor) << cp;
    }
}

TEST(TextBox, TypingInsertsAtTheCursorOneCodepointPerFrame)
{
    Buffer buf("ad", 16);
    gui.textBoxCursor = 1;
    // Two characters are waiting, but this frame takes just the "b", so the cursor moves from 1 to
    // 2 and "c" does not appear.
    run(Frame().type("bc"), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("abd", buf.str());
    EXPECT_EQ(2, gui.textBoxCursor);
}

TEST(TextBox, BoxWithoutCapacityEditsNothing)
{
    for (int capacity : {0, -5}) {
        // The buffer really has 4 bytes; the capacity of 0 or -5 is what the box is told through
        // the third argument of box.
        Buffer buf("abc", 4);
        gui.textBoxCursor = 3;
        run(Frame().type("x").keyPress(KEY_BACKSPACE), [&] { return buf.box(kBox, true, capacity); });
        run(Frame().keyPress(KEY_DELETE).keyPress(KEY_HOME), [&] { return buf.box(kBox, true, capacity); });
        EXPECT_EQ("abc", buf.str()) << capacity;
        EXPECT_TRUE(buf.intact());
    }
}

TEST(TextBox, TextNotTerminatedWithinTheStatedCapacityIsCutToIt)
{
    // The caller says 6 bytes, but the text runs on: it is cut at a codepoint
    // boundary inside the 6 bytes, and nothing past them is read or written.
    Buffer buf("abcd\xc3\xa9xyz", 6);
    // The cursor is at the end of the full 9 bytes. With 6 bytes stated, 5 can hold text; é
    // occupies offsets 4 and 5, so it would leave no place for the terminator and the cut falls at
    // 4. The cursor follows to 4, and "q" goes in there, giving 5 bytes and the terminator.
    gui.textBoxCursor = 9;
    run(Frame().type("q"), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("abcdq", buf.str());
    EXPECT_EQ(5, gui.textBoxCursor);
    // Compares 4 bytes so that the terminator after "xyz" is checked as well.
    EXPECT_EQ(0, std::memcmp(buf.data() + 6, "xyz", 4));
    EXPECT_TRUE(buf.intact());
}

// ------------------------------------------------------------------ paste

TEST(TextBox, PasteEndsAtALineBreakAndMovesTheCursorPastIt)
{
    Buffer buf("ab", 16);
    gui.textBoxCursor = 1;
    // The line break ends the paste after "xy", so the cursor moves by 2, from 1 to 3. The "Q"
    // typed in the same frame is dropped, because the paste takes the place of typing.
    run(Ctrl().keyPress(KEY_V).clip("xy\nz").type("Q"), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("axyb", buf.str());
    EXPECT_EQ(3, gui.textBoxCursor);
}

TEST(TextBox, PasteTakesWholeWellFormedCodepointsThatFit)
{
    struct Case { const char *before; int capacity; std::string clip; const char *after; };
    const Case cases[] = {
        {"a", 6, "\xc3\xa9\xc3\xa9\xc3\xa9", "a\xc3\xa9\xc3\xa9"},  // the third does not fit
        {"a", 7, "\xc3\xa9\xc3\xa9\xc3\xa9", "a\xc3\xa9\xc3\xa9"},  // 1 + 6 = 7: no room for the terminator
        {"a", 8, "\xc3\xa9\xc3\xa9\xc3\xa9", "a\xc3\xa9\xc3\xa9\xc3\xa9"},
        {"", 4, "xyz\tw", "xyz"},                                 // a tab ends it
        {"", 16, "ok\xc3(", "ok"},                                // truncated sequence
        {"", 16, "ok\x80x", "ok"},                                // stray continuation byte
        {"", 16, "ok\xc0\xafx", "ok"},                            // overlong '/'
        {"", 16, "ok\xed\xa0\x80x", "ok"},                        // surrogate
        {"", 16, "ok\xf4\x90\x80\x80x", "ok"},                    // beyond U+10FFFF
        {"", 16, "a?b", "a?b"},                                   // a real question mark
        {"", 16, "", ""},
    };
    // The clip with a plain question mark matters because raylib's decoder reports '?' for a
    // malformed sequence; a paste that stopped on that value alone would cut "a?b" down to "a".
    for (const Case &c : cases) {
        Buffer buf(c.before, c.capacity);
        gui.textBoxCursor = static_cast<int>(std::strlen(c.before));
        run(Ctrl().keyPress(KEY_V).clip(c.clip), [&] { return buf.box(kBox, true); });
        EXPECT_EQ(c.after, buf.str()) << c.clip;
        EXPECT_EQ(static_cast<int>(std::strlen(c.after)), gui.textBoxCursor) << c.clip;
        EXPECT_TRUE(buf.intact()) << c.clip;
    }
}

TEST(TextBox, PasteWithoutClipboardTextDropsTheTypedCharacter)
{
    Buffer buf("ab", 16);
    gui.textBoxCursor = 2;
    // Uses the right control key, which the other paste tests do not. The shortcut claims the
    // frame even with nothing to paste, so "c" is not inserted as ordinary typing.
    run(Frame().key(KEY_RIGHT_CONTROL).keyPress(KEY_V).type("c"), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("ab", buf.str());
}

// ------------------------------------------------------------------ deletion and movement

TEST(TextBox, CodepointsAreDeletedAndCrossedWhole)
{
    Buffer buf("a\xc3\xa9", 16);
    // Offset 3 is the end of "a" plus the two bytes of é. One step left lands on 1, not 2, and the
    // backspace later removes both bytes together.
    gui.textBoxCursor = 3;
    run(Frame().keyPress(KEY_LEFT), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(1, gui.textBoxCursor);
    run(Frame().keyPress(KEY_RIGHT), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(3, gui.textBoxCursor);
    run(Frame().keyPress(KEY_BACKSPACE), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("a", buf.str());
    EXPECT_EQ(1, gui.textBoxCursor);

    Buffer four("\xf0\x9f\x98\x80z", 16);
    // Delete takes the four bytes after the cursor, and the cursor stays where it is.
    gui.textBoxCursor = 0;
    run(Frame().keyPress(KEY_DELETE), [&] { return four.box(kBox, true); });
    EXPECT_EQ("z", four.str());
    EXPECT_EQ(0, gui.textBoxCursor);
}

TEST(TextBox, HomeAndEndJumpToTheEnds)
{
    Buffer buf("hello", 16);
    gui.textBoxCursor = 2;
    run(Frame().keyPress(KEY_HOME), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(0, gui.textBoxCursor);
    run(Frame().keyPress(KEY_END), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(5, gui.textBoxCursor);
}

TEST(TextBox, ControlBackspaceDeletesSpacesThenOneRunBeforeTheCursor)
{
    Buffer buf("foo, bar  ", 32);
    // Offset 10 is behind the two trailing spaces. The first stroke removes those spaces and
    // "bar", back to 5. The second removes the space at 4 and then the comma, a punctuation run of
    // its own, and stops at 3 before the word "foo".
    gui.textBoxCursor = 10;
    run(Ctrl().keyPress(KEY_BACKSPACE), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("foo, ", buf.str());
    EXPECT_EQ(5, gui.textBoxCursor);
    run(Ctrl().keyPress(KEY_BACKSPACE), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("foo", buf.str());
    EXPECT_EQ(3, gui.textBoxCursor);
}

TEST(TextBox, ControlDeleteAndControlRightTakeTheWordThenTheSpaces)
{
    Buffer buf("foo bar", 32);
    // Moving right crosses "foo" to 3 and then the space to 4. Control and Delete remove the same
    // span, so what is left starts directly with "bar".
    gui.textBoxCursor = 0;
    run(Ctrl().keyPress(KEY_RIGHT), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(4, gui.textBoxCursor);
    gui.textBoxCursor = 0;
    run(Ctrl().keyPress(KEY_DELETE), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("bar", buf.str());
    EXPECT_EQ(0, gui.textBoxCursor);
}

TEST(TextBox, WordMovesStopAtRunsOfPunctuationAndWordCharacters)
{
    // from and to are byte offsets. Leftward moves skip spaces first and then one run, rightward
    // moves take the run first and then the spaces, so both land at the start of a run or at an
    // end of the text. In "a...b" a move from 4 to the left crosses the three dots and stops at 1.
    struct Case { const char *text; int from; int key; int to; };
    const Case cases[] = {
        {"foo bar", 7, KEY_LEFT, 4},
        {"foo bar", 4, KEY_LEFT, 0},
        {"a...b", 5, KEY_LEFT, 4},
        {"a...b", 4, KEY_LEFT, 1},
        {"a...b", 0, KEY_RIGHT, 1},
        {"a...b", 1, KEY_RIGHT, 4},
        {"   x", 0, KEY_RIGHT, 3},             // an empty run at a space, then the spaces
        {"x   ", 4, KEY_LEFT, 0},
        {"caf\xc3\xa9 ok", 8, KEY_LEFT, 6},    // é is a word character
        {"caf\xc3\xa9 ok", 6, KEY_LEFT, 0},
        {"caf\xc3\xa9 ok", 0, KEY_RIGHT, 6},
    };
    for (const Case &c : cases) {
        Buffer buf(c.text, 32);
        gui.textBoxCursor = c.from;
        run(Ctrl().keyPress(c.key), [&] { return buf.box(kBox, true); });
        EXPECT_EQ(c.to, gui.textBoxCursor) << c.text << " from " << c.from;
        EXPECT_EQ(c.text, buf.str());
    }
}

TEST(TextBox, HeldKeyActsOnThePressThenFromTheTwentyFirstFrame)
{
    Buffer buf("abcdefghijklmnopqrstuvwxyz", 32);
    gui.textBoxCursor = 26;
    std::vector<int> cursor;
    run(Frame().keyPress(KEY_LEFT), [&] { return buf.box(kBox, true); });
    cursor.push_back(gui.textBoxCursor);
    // The press was frame 1, so the counter equals the frame number here. The held key acts once
    // the counter is above 20, and from then on in each frame.
    for (int frame = 2; frame <= 22; frame++) {
        run(Frame().key(KEY_LEFT), [&] { return buf.box(kBox, true); });
        cursor.push_back(gui.textBoxCursor);
    }
    // Index n holds the cursor after frame n + 1: one step on the press, none up to frame 20, then
    // one step per frame.
    EXPECT_EQ(25, cursor[0]);
    EXPECT_EQ(25, cursor[19]);  // frame 20
    EXPECT_EQ(24, cursor[20]);  // frame 21
    EXPECT_EQ(23, cursor[21]);  // frame 22
}

TEST(TextBox, RepeatCounterIsSharedByAllRepeatKeys)
{
    Buffer buf("abcdef", 32);
    gui.textBoxCursor = 6;
    // Up does not move the cursor, yet holding it drives the counter to 30, past the repeat delay.
    runN(30, Frame().key(KEY_UP), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(6, gui.textBoxCursor);
    // The fresh press of Left acts at once, as a press does whatever the counter says, and the
    // counter goes on to 31 because Up is still held.
    run(Frame().key(KEY_UP).keyPress(KEY_LEFT), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(5, gui.textBoxCursor);
    // Left has been held for a single frame but repeats already, since the counter that Up built
    // up now stands at 32. With a counter per key the cursor would still be at 5.
    run(Frame().key(KEY_UP).key(KEY_LEFT), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(4, gui.textBoxCursor);
    EXPECT_EQ(32, gui.repeatFrames);
    run(Frame(), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(0, gui.repeatFrames);
}

TEST(TextBox, HeldBackspaceAndDeleteRepeat)
{
    Buffer buf("abcdefgh", 32);
    gui.textBoxCursor = 4;
    // The press deletes "d". Of the 21 held frames after it, those with the counter at 21 and 22
    // delete "c" and "b", which leaves "aefgh" with the cursor at 1.
    run(Frame().keyPress(KEY_BACKSPACE), [&] { return buf.box(kBox, true); });
    runN(21, Frame().key(KEY_BACKSPACE), [&] { return buf.box(kBox, true); });  // counter reaches 22
    EXPECT_EQ("aefgh", buf.str());
    run(Frame(), [&] { return buf.box(kBox, true); });  // all keys up: the counter starts again
    // Counting from zero again, Delete removes "e" on the press and "f" and "g" on the last two
    // held frames. Had the counter stayed at 22, each held frame would have deleted and the "h"
    // would be gone too.
    run(Frame().keyPress(KEY_DELETE), [&] { return buf.box(kBox, true); });
    runN(21, Frame().key(KEY_DELETE), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("ah", buf.str());
    EXPECT_EQ(1, gui.textBoxCursor);
}

TEST(TextBox, BackspaceNeverLooksBeforeTheStartOfTheText)
{
    // A text that begins with continuation bytes, right after a byte that
    // would complete them: the box works inside the text only.
    char storage[] = "\xc3\x80\x80";
    char *text = storage + 1;
    // The text is two stray continuation bytes and a terminator, hence the capacity of 3. Each
    // stray byte counts as one step, so Backspace goes from 2 to 1 and Left from 1 to 0. Looking
    // one byte further back would pair the first of them with \xc3 and treat the two as one
    // character.
    gui.textBoxCursor = 2;
    run(Frame().keyPress(KEY_BACKSPACE), [&] { return GuiTextBox(kBox, text, 3, true); });
    EXPECT_EQ(std::string("\x80"), std::string(text));
    EXPECT_EQ(1, gui.textBoxCursor);
    run(Frame().keyPress(KEY_LEFT), [&] { return GuiTextBox(kBox, text, 3, true); });
    EXPECT_EQ(0, gui.textBoxCursor);
    EXPECT_EQ('\xc3', storage[0]);
}

TEST(TextBox, CursorLeftBeyondTheTextOrInsideACodepointIsBroughtBack)
{
    Buffer buf("a\xc3\xa9", 16);
    gui.textBoxCursor = 40;  // another box's cursor
    // The cursor is first brought back from 40 to the text's end at 3, then "b" goes in there and
    // moves it to 4.
    run(Frame().type("b"), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("a\xc3\xa9" "b", buf.str());
    EXPECT_EQ(4, gui.textBoxCursor);

    gui.textBoxCursor = 2;  // between the two bytes of é
    // The cursor moves back to 1, the start of é, before "x" is inserted. Inserting at 2 would
    // split the character and leave broken UTF-8.
    run(Frame().type("x"), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("ax\xc3\xa9" "b", buf.str());
    EXPECT_EQ(2, gui.textBoxCursor);
}

// ------------------------------------------------------------------ mouse placement

TEST(TextBox, ClickPutsTheCursorAtTheNearestGlyphEdge)
{
    // Glyphs of 6 pixels, 1 apart, from x = 15: middles at 18, 25, 32.
    struct Case { float x; int index; float markX; };
    // A pointer exactly on a middle takes the left edge: 18 gives index 0 and 19 gives index 1.
    // The mark stands at 15 + 7 * index, and a press far past the text, at 150, falls to the last
    // edge, index 3 at 36.
    const Case cases[] = {{16, 0, 15}, {18, 0, 15}, {19, 1, 22}, {25, 1, 22}, {26, 2, 29}, {33, 3, 36}, {150, 3, 36}};
    for (const Case &c : cases) {
        Buffer buf("abc", 16);
        gui.textBoxCursor = 1;
        run(Frame().mouse(c.x, kTextY).press(), [&] { return buf.box(kBox, true); });
        EXPECT_EQ(c.index, gui.textBoxCursor) << c.x;
        ASSERT_TRUE(MouseMarkBar()) << c.x;
        EXPECT_EQ(c.markX, MouseMarkBar()->x) << c.x;
    }
}

TEST(TextBox, HoverShowsTheMarkWithoutMovingTheCursor)
{
    Buffer buf("abc", 16);
    gui.textBoxCursor = 1;
    // No button is involved: 26 is just past the middle at 25, so the mark goes to edge 2 at x =
    // 29 while the cursor stays at 1.
    run(Frame().mouse(26, kTextY), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(1, gui.textBoxCursor);
    ASSERT_TRUE(MouseMarkBar());
    EXPECT_EQ((Rectangle{29, 15, 1, 20}), *MouseMarkBar());
    EXPECT_EQ(kPressedBorder, log().fillAt(29, 16));
}

TEST(TextBox, EmptyTextShowsTheMarkAtTheLeftEdge)
{
    Buffer buf("", 16);
    // The pointer is far to the right of any text, yet with no glyphs the sole edge is the left
    // one at 15.
    run(Frame().mouse(100, kTextY).press(), [&] { return buf.box(kBox, true); });
    ASSERT_TRUE(MouseMarkBar());
    EXPECT_EQ(15, MouseMarkBar()->x);
    EXPECT_EQ(0, gui.textBoxCursor);
}

// ------------------------------------------------------------------ scrolling

TEST(TextBox, LongTextScrollsToKeepTheCursorInViewAndBack)
{
    const Rectangle box{10, 10, 100, 30};  // text rectangle 90 wide: 12 glyphs fit
    Buffer buf("abcdefghijklmnopqrst", 32);
    // The end of 20 glyphs. Showing the last 12 means starting at offset 8, the "i". A thirteenth
    // glyph would put the bar at 10 + 4 + 91 + 1 = 106, beyond the text rectangle's right edge at
    // 105.
    gui.textBoxCursor = 20;
    run(Frame(), [&] { return buf.box(box, true); });
    EXPECT_EQ("ijklmnopqrst", log().text());
    ASSERT_TRUE(CursorBar());
    EXPECT_EQ(99, CursorBar()->x);  // 10 + 4 + 12 glyphs + 1

    run(Frame().keyPress(KEY_HOME), [&] { return buf.box(box, true); });
    // The checks below look at this second, quiet frame. Ten letters and three dots make 13
    // glyphs, 13 * 6 + 12 = 90 pixels, exactly the width available.
    run(Frame(), [&] { return buf.box(box, true); });
    EXPECT_EQ("abcdefghij...", log().text());  // from the start again, cut with an ellipsis
    EXPECT_EQ(15, CursorBar()->x);
}

TEST(TextBox, IdleBoxShowsTheWholeTextFromTheStart)
{
    const Rectangle box{10, 10, 100, 30};
    Buffer buf("abcdefghijklmnopqrst", 32);
    // The same cursor that scrolls the box in edit mode must have no effect here, as it may belong
    // to another box.
    gui.textBoxCursor = 20;
    run(Frame(), [&] { return buf.box(box, false); });
    EXPECT_EQ("abcdefghij...", log().text());
}

TEST(TextBox, WordBackspaceOverTheScrolledPartDrawsNothingStale)
{
    const Rectangle box{10, 10, 100, 30};
    Buffer buf("abcdefghijklmnopqrst", 32);
    gui.textBoxCursor = 20;
    // The 20 letters are one word, so a single stroke empties the text while the view still
    // belongs to the scrolled one. The same frame must already draw nothing and put the bar back
    // at the left edge.
    run(Ctrl().keyPress(KEY_BACKSPACE), [&] { return buf.box(box, true); });
    EXPECT_EQ("", buf.str());
    EXPECT_EQ("", log().text());
    EXPECT_EQ(15, CursorBar()->x);
}

// ------------------------------------------------------------------ blocked input and drawing

TEST(TextBox, ReadOnlyBoxNeverReactsAndDrawsNoCursor)
{
    GuiSetStyle(GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_READONLY, 1);
    Buffer buf("abc", 16);
    EXPECT_EQ(0, run(Frame().mouse(20, kTextY).press(), [&] { return buf.box(kBox, false); }));
    EXPECT_EQ(Hex(0x838383ff), log().fillAt(10, 10));
    // Combines a press on the text, a typed character and Enter, any of which would have an effect
    // in an editable box in edit mode. The result of 0 means that Enter does not end editing
    // either.
    const Frame everything = Frame().mouse(20, kTextY).press().type("x").keyPress(KEY_ENTER);
    EXPECT_EQ(0, run(everything, [&] { return buf.box(kBox, true); }));
    EXPECT_EQ("abc", buf.str());
    EXPECT_EQ(Hex(0x838383ff), log().fillAt(10, 10));
    EXPECT_FALSE(CursorBar());
    EXPECT_EQ("abc", log().text());
}

TEST(TextBox, WrappingStyleDrawsTheCursorButTakesNoInput)
{
    GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, GUI_TEXT_WRAP_CHAR);
    Buffer buf("abc", 16);
    gui.textBoxCursor = 3;
    // An arbitrary non-zero count. It must still be 7 afterwards: with input blocked the counter
    // neither advances for the held Left key nor resets.
    gui.repeatFrames = 7;
    EXPECT_EQ(0, run(Frame().type("x").key(KEY_LEFT).keyPress(KEY_ENTER), [&] { return buf.box(kBox, true); }));
    EXPECT_EQ("abc", buf.str());
    EXPECT_EQ(7, gui.repeatFrames);
    ASSERT_TRUE(CursorBar());
    // One pixel to the right of the editing layout, which would put the bar at 10 + 4 + 21 + 1 =
    // 36.
    EXPECT_EQ(37, CursorBar()->x);  // the idle layout's place: text x 15 + 21 + spacing 1
}

TEST(TextBox, LockedOrDisabledBoxInEditModeEditsNothing)
{
    for (int blocked = 0; blocked < 2; blocked++) {
        // Locking and disabling are global, so the first pass has to be undone for the second to
        // test disabling on its own.
        ResetGui();
        if (blocked == 0) GuiLock();
        else GuiDisable();
        Buffer buf("abc", 16);
        gui.textBoxCursor = 3;
        EXPECT_EQ(0, run(Frame().type("x").keyPress(KEY_ENTER), [&] { return buf.box(kBox, true); }));
        EXPECT_EQ("abc", buf.str());
        EXPECT_TRUE(CursorBar());
        // A locked box keeps the normal border, while a disabled one has a border colour of its
        // own.
        EXPECT_EQ(blocked == 0 ? Hex(0x838383ff) : Hex(0xb5c1c2ff), log().fillAt(10, 10));
    }
}

TEST(TextBox, FillFollowsTheState)
{
    Buffer buf("abc", 16);
    run(Frame(), [&] { return buf.box(kBox, false); });
    // The point (100, 25) is well to the right of the three glyphs, which end near x = 36, so only
    // a fill can cover it.
    EXPECT_EQ(std::nullopt, log().fillAt(100, 25));  // normal: no fill
    run(Frame(), [&] { return buf.box(kBox, true); });
    EXPECT_EQ(Hex(0x97e8ffff), log().fillAt(100, 25));
    EXPECT_EQ(Hex(0x368bafff), log().glyph('a')->color);
    // Comes last because it stays in force for the calls that follow.
    GuiDisable();
    run(Frame(), [&] { return buf.box(kBox, false); });
    EXPECT_EQ(Hex(0xe6e9e9ff), log().fillAt(100, 25));
}

TEST(TextBox, TooltipOnlyWhileFocusedAndNotEditing)
{
    GuiEnableTooltip();
    GuiSetTooltip("tip");
    Buffer buf("abc", 16);
    run(Frame().mouse(50, kTextY), [&] { return buf.box(kBox, false); });
    // The log joins the text in drawing order: the box's own, then the tooltip's.
    EXPECT_EQ("abctip", log().text());
    // The pointer has not moved; edit mode alone suppresses the tooltip.
    run(Frame().mouse(50, kTextY), [&] { return buf.box(kBox, true); });
    EXPECT_EQ("abc", log().text());
}

TEST(TextBox, NullTextIsShownEmptyAndNeverEdited)
{
    // A press inside would normally return 1. With no text to edit the result stays 0, so the
    // caller is not told to switch to edit mode.
    EXPECT_EQ(0, run(Frame().mouse(50, kTextY).press(), [&] { return GuiTextBox(kBox, nullptr, 16, false); }));
    // Even when the caller passes edit mode anyway, typing has no effect and Enter does not report
    // an end of editing.
    EXPECT_EQ(0, run(Frame().type("x").keyPress(KEY_ENTER), [&] { return GuiTextBox(kBox, nullptr, 16, true); }));
    EXPECT_EQ("", log().text());
}
