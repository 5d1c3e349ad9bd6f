// textbox.cpp: the one-line text box. It edits the caller's UTF-8 buffer in
// place and never beyond the capacity the caller states: typed characters,
// paste, deletion and movement by codepoint and by word, key repeat, cursor
// placement by mouse, and the horizontal scroll that keeps the cursor in view.
// The shared cursor and repeat counter live in state.cpp; the input rule and
// the drawers are frame.cpp's and text.cpp's.
#include "internal.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr int kRepeatDelayFrames = 20;  // a held key repeats once the counter passes this
constexpr float kCursorWidth = 2.0f;
constexpr float kMouseMarkWidth = 1.0f;
constexpr int kFirstPrintable = 32;     // codepoints below are control characters
constexpr int kLastCodepoint = 0x10FFFF;

// ------------------------------------------------------------------ UTF-8

bool IsSurrogate(int cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// A codepoint that can be typed into the text: printable and a Unicode scalar value.
bool IsTypeable(int cp) { return cp >= kFirstPrintable && cp <= kLastCodepoint && !IsSurrogate(cp); }

// Bytes of the shortest UTF-8 form of `cp`.
int EncodedSize(int cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

// Whether the `size` bytes at `p`, decoded as `cp` by GetCodepointNext, are
// well-formed UTF-8: the decoder answers '?' for a byte it cannot read, and
// accepts overlong forms, surrogates and values past U+10FFFF.
bool IsWellFormed(const char *p, int cp, int size)
{
    if (size == 1) return static_cast<unsigned char>(p[0]) == cp && cp < 0x80;
    return size == EncodedSize(cp) && cp <= kLastCodepoint && !IsSurrogate(cp);
}

// Bytes of the codepoint that starts at `at`; at least 1, and never past the
// terminator, since the decoder stops at the first byte that does not continue it.
int NextSize(const char *text, int at)
{
    int size = 0;
    GetCodepointNext(text + at, &size);
    return size > 0 ? size : 1;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Start of the codepoint that ends at `at`, as the decoder's own steps from
// the start of the text meet it. Stepping back over continuation bytes finds
// it at once in well-formed text; it never goes before the start of the text,
// and malformed bytes are settled by walking forward.
int PreviousStart(const char *text, int at)
{
    int p = at - 1;
    while (p > 0 && IsContinuation(text[p]) && at - p < 4) p--;
    if ((p == 0 || !IsContinuation(text[p])) && p + NextSize(text, p) == at) return p;
    int start = 0;
    for (int next = 0; next < at; next += NextSize(text, next)) start = next;
    return start;
}

// The codepoint boundary at or before `at`. The decoder's steps from the
// start of the text take a byte that does not continue a sequence only as
// the first of a codepoint, so they pass through the last such byte at or
// before `at`, and the walk starts there.
int AlignToCodepoint(const char *text, int at)
{
    int p = at;
    while (p > 0 && IsContinuation(text[p])) p--;
    while (p < at) {
        const int next = p + NextSize(text, p);
        if (next > at) break;
        p = next;
    }
    return p;
}

int CodepointAt(const char *text, int at)
{
    int size = 0;
    return GetCodepointNext(text + at, &size);
}

// ------------------------------------------------------------------ the caller's buffer

// The caller's text and the capacity it states, its terminator included.
// Every write goes through Insert and Erase and stays below `capacity`.
struct EditBuffer {
    char *text;
    int capacity;
    int length;  // bytes before the terminator
};

// Length of the text, reading no further than the capacity; a box without
// capacity has no text to edit.
int BoundedLength(const char *text, int capacity)
{
    if (text == nullptr || capacity <= 0) return 0;
    return static_cast<int>(strnlen(text, static_cast<size_t>(capacity)));
}

// A text that does not end inside the stated capacity is cut to it, at a
// codepoint boundary, so that it is terminated where the box may write.
void TerminateWithinCapacity(EditBuffer &buf)
{
    if (buf.capacity <= 0 || buf.length < buf.capacity) return;
    int end = buf.capacity - 1;
    while (end > 0 && IsContinuation(buf.text[end])) end--;
    buf.text[end] = '\0';
    buf.length = end;
}

// Bytes that fit before the terminator.
int Room(const EditBuffer &buf) { return buf.capacity - 1 - buf.length; }

// Inserts `n` bytes at `at` when they fit with the terminator.
bool Insert(EditBuffer &buf, int at, const char *bytes, int n)
{
    if (n <= 0 || n > Room(buf)) return false;
    std::memmove(buf.text + at + n, buf.text + at, static_cast<size_t>(buf.length - at + 1));
    std::memcpy(buf.text + at, bytes, static_cast<size_t>(n));
    buf.length += n;
    buf.text[buf.length] = '\0';
    return true;
}

// Removes the bytes from `from` up to `to`.
void Erase(EditBuffer &buf, int from, int to)
{
    if (to <= from) return;
    std::memmove(buf.text + from, buf.text + to, static_cast<size_t>(buf.length - to + 1));
    buf.length -= to - from;
}

// Bytes of the clipboard text to paste: whole well-formed codepoints that fit
// in `room`, up to the first control character (the terminator, a line break
// or a tab) or the first malformed sequence.
int PasteLength(const char *clip, int room)
{
    int length = 0;
    while (true) {
        int size = 0;
        const int cp = GetCodepointNext(clip + length, &size);
        if (cp < kFirstPrintable || size > room - length || !IsWellFormed(clip + length, cp, size)) break;
        length += size;
    }
    return length;
}

// ------------------------------------------------------------------ words

enum class CharClass { Space, Punctuation, Word };

// Judged on the low 8 bits of the codepoint.
CharClass Classify(int cp)
{
    const int c = cp & 0xFF;
    if (std::isspace(c)) return CharClass::Space;
    if (std::ispunct(c)) return CharClass::Punctuation;
    return CharClass::Word;
}

// Back over spaces, then over the run of punctuation or of word characters before.
int WordLeft(const char *text, int at)
{
    while (at > 0 && Classify(CodepointAt(text, PreviousStart(text, at))) == CharClass::Space)
        at = PreviousStart(text, at);
    if (at == 0) return 0;
    const CharClass run = Classify(CodepointAt(text, PreviousStart(text, at)));
    while (at > 0 && Classify(CodepointAt(text, PreviousStart(text, at))) == run) at = PreviousStart(text, at);
    return at;
}

// Over the run of punctuation or of word characters at `at` (none at a space), then over spaces.
int WordRight(const char *text, int length, int at)
{
    const CharClass run = Classify(CodepointAt(text, at));
    if (run != CharClass::Space)
        while (at < length && Classify(CodepointAt(text, at)) == run) at += NextSize(text, at);
    while (at < length && Classify(CodepointAt(text, at)) == CharClass::Space) at += NextSize(text, at);
    return at;
}

// ------------------------------------------------------------------ keys

bool ControlHeld() { return IsKeyDown(KEY_LEFT_CONTROL) || IsKeyDown(KEY_RIGHT_CONTROL); }

// The keys whose holding feeds the shared repeat counter.
constexpr int kRepeatKeys[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_BACKSPACE, KEY_DELETE};

void UpdateRepeatCounter()
{
    const bool held = std::any_of(std::begin(kRepeatKeys), std::end(kRepeatKeys), [](int k) { return IsKeyDown(k); });
    gui.repeatFrames = held ? gui.repeatFrames + 1 : 0;
}

// A repeating key acts on its press, then on every frame once the counter passed the delay.
bool PressedOrRepeats(int key)
{
    return IsKeyPressed(key) || (IsKeyDown(key) && gui.repeatFrames > kRepeatDelayFrames);
}

// ------------------------------------------------------------------ layout

// Width of the text from `p` to its end.
float W(const char *p) { return static_cast<float>(GuiGetTextWidth(p)); }

// Where a click at `pointerX` would put the cursor: the mark's x (-1 for none)
// and the byte index, before the glyph whose middle lies at or right of the
// pointer, or after the last one.
struct MouseMark {
    float x = -1.0f;
    int index = 0;
};

MouseMark PlaceMouse(const char *text, int length, int offset, Rectangle textBounds, float pointerX)
{
    MouseMark mark;
    const float spacing = static_cast<float>(GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SPACING));
    const bool font = GuiFontUsable();
    float acc = 0.0f, glyphWidth = 0.0f;
    for (int i = offset; i < length; i += NextSize(text, i)) {
        glyphWidth = font ? GuiGlyphWidth(CodepointAt(text, i)) : 0.0f;
        if (textBounds.x + acc + glyphWidth / 2 >= pointerX) {
            mark = {textBounds.x + acc, i};
            break;
        }
        acc += glyphWidth + spacing;
    }
    const float endWidth = W(text + offset);
    if (pointerX >= textBounds.x + endWidth - glyphWidth / 2) mark = {textBounds.x + endWidth, length};
    return mark;
}

// ------------------------------------------------------------------ editing

// What an editing frame shows: where the drawn text starts, the cursor bar's
// x and the mouse mark's x (-1 for none).
struct EditView {
    int offset = 0;          // first byte drawn
    float cursorX = 0.0f;
    float mouseMarkX = -1.0f;
};

// One frame of editing, for a box whose input is live: edits the buffer,
// moves the cursor, scrolls. Returns 1 when editing ends. Each step sees the
// text and the cursor as the steps before it left them.
int EditFrame(EditBuffer &buf, const ControlInput &in, Rectangle bounds, Rectangle textBounds, EditView &view)
{
    char *text = buf.text;
    UpdateRepeatCounter();
    TerminateWithinCapacity(buf);
    int cursor = AlignToCodepoint(text, std::clamp(gui.textBoxCursor, 0, buf.length));
    view.offset = GuiTextBoxScrollStart(text, cursor, textBounds.width);

    // Typed character or paste: one codepoint per frame; a paste drops it.
    const int codepoint = GetCharPressed();
    if (IsKeyPressed(KEY_V) && ControlHeld()) {
        const char *clip = GetClipboardText();
        const int n = clip != nullptr ? PasteLength(clip, Room(buf)) : 0;
        if (Insert(buf, cursor, clip, n)) cursor += n;
    } else if (IsTypeable(codepoint)) {
        int n = 0;
        const char *bytes = CodepointToUTF8(codepoint, &n);
        if (Insert(buf, cursor, bytes, n)) cursor += n;
    }

    if (buf.length > 0 && IsKeyPressed(KEY_HOME)) cursor = 0;
    if (buf.length > cursor && IsKeyPressed(KEY_END)) cursor = buf.length;

    const bool control = ControlHeld();
    if (buf.length > cursor && IsKeyPressed(KEY_DELETE) && control)
        Erase(buf, cursor, WordRight(text, buf.length, cursor));
    else if (buf.length > cursor && PressedOrRepeats(KEY_DELETE))
        Erase(buf, cursor, cursor + NextSize(text, cursor));

    int start = cursor;
    if (cursor > 0 && IsKeyPressed(KEY_BACKSPACE) && control) start = WordLeft(text, cursor);
    else if (cursor > 0 && PressedOrRepeats(KEY_BACKSPACE)) start = PreviousStart(text, cursor);
    if (start < cursor) {
        Erase(buf, start, cursor);
        cursor = start;
        // What was drawn from the old offset may now lie past the end of the text.
        view.offset = std::min(view.offset, cursor);
    }

    if (cursor > 0 && IsKeyPressed(KEY_LEFT) && control) cursor = WordLeft(text, cursor);
    else if (cursor > 0 && PressedOrRepeats(KEY_LEFT)) cursor = PreviousStart(text, cursor);
    else if (buf.length > cursor && IsKeyPressed(KEY_RIGHT) && control) cursor = WordRight(text, buf.length, cursor);
    else if (buf.length > cursor && PressedOrRepeats(KEY_RIGHT)) cursor += NextSize(text, cursor);

    if (CheckCollisionPointRec(in.pointer, textBounds)) {
        const MouseMark mark = PlaceMouse(text, buf.length, view.offset, textBounds, in.pointer.x);
        view.mouseMarkX = mark.x;
        if (mark.x >= 0 && in.pressed) cursor = mark.index;
    }

    view.cursorX = bounds.x + static_cast<float>(GuiGetStyle(GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_PADDING)) +
                   W(text + view.offset) - W(text + cursor) +
                   static_cast<float>(GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SPACING));

    int result = 0;
    if (IsKeyPressed(KEY_ENTER) || (!in.inside && in.pressed)) {
        cursor = 0;
        gui.repeatFrames = 0;
        result = 1;
    }
    gui.textBoxCursor = cursor;
    return result;
}

}  // namespace

extern "C" {

// 1 when the caller should flip editMode: the click that starts editing, or
// Enter or a press outside the box, which end it.
GUIAPI int GuiTextBox(Rectangle bounds, char *text, int textSize, bool editMode)
{
    if (!GuiCanDraw()) return 0;
    const int border = GuiGetStyle(GUI_CTRL_TEXTBOX, GUI_PROP_BORDER_WIDTH);
    const int fontSize = GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE);
    const int spacing = GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SPACING);
    // A null text is shown as empty and never edited.
    const bool readOnly = GuiGetStyle(GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_READONLY) != 0 || text == nullptr;
    const bool wrapping = GuiGetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE) != 0;
    const Rectangle textBounds = GetTextBounds(GUI_CTRL_TEXTBOX, bounds);

    EditBuffer buf{text, textSize, BoundedLength(text, textSize)};
    const int cursorIndex = std::clamp(gui.textBoxCursor, 0, buf.length);
    const float textWidth = text != nullptr ? W(text) - W(text + cursorIndex) : 0.0f;

    Rectangle cursor{textBounds.x + textWidth + static_cast<float>(spacing),
                     textBounds.y + textBounds.height / 2 - static_cast<float>(fontSize), kCursorWidth,
                     static_cast<float>(2 * fontSize)};
    if (cursor.height >= bounds.height) cursor.height = bounds.height - static_cast<float>(2 * border);
    if (cursor.y < bounds.y + static_cast<float>(border)) cursor.y = bounds.y + static_cast<float>(border);
    Rectangle mouseMark{-1.0f, cursor.y, kMouseMarkWidth, cursor.height};

    ControlInput in{};
    in.state = gui.state;
    if (!readOnly && !wrapping) in = GuiControlInput(bounds);
    int state = in.state;
    int result = 0;
    const char *shown = text;
    if (in.live && !editMode) {
        state = in.inside ? GUI_STATE_FOCUSED : gui.state;
        if (in.inside && in.pressed) {
            gui.textBoxCursor = buf.length;
            gui.repeatFrames = 0;
            result = 1;
        }
    } else if (in.live) {
        state = GUI_STATE_PRESSED;
        EditView view;
        result = EditFrame(buf, in, bounds, textBounds, view);
        shown = text + view.offset;
        cursor.x = view.cursorX;
        mouseMark.x = view.mouseMarkX;
    }

    const bool filled = state == GUI_STATE_PRESSED || state == GUI_STATE_DISABLED;
    GuiDrawRectangle(bounds, border, GuiStateColor(GUI_CTRL_TEXTBOX, kBorder, state),
                     filled ? GuiStateColor(GUI_CTRL_TEXTBOX, kBase, state) : kNoColor);
    GuiDrawText(shown, textBounds, GuiGetStyle(GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_ALIGNMENT),
                GuiStateColor(GUI_CTRL_TEXTBOX, kText, state));

    if (editMode && !readOnly) {
        const Color mark = GuiStyleColor(GUI_CTRL_TEXTBOX, GUI_PROP_BORDER_COLOR_PRESSED);
        GuiDrawRectangle(cursor, 0, kNoColor, mark);
        if (mouseMark.x >= 0) GuiDrawRectangle(mouseMark, 0, kNoColor, mark);
    } else if (state == GUI_STATE_FOCUSED) {
        GuiTooltip(bounds);
    }
    return result;
}

}  // extern "C"
