// Long random input against text boxes of small capacity: keys (with and
// without control, pressed and held), typed codepoints of 1 to 4 bytes and
// invalid ones, pastes of valid and malformed UTF-8, clicks inside and
// outside. After every frame the caller's buffer must hold: nothing written
// past the capacity, a terminator inside it, well-formed UTF-8, and the shared
// cursor on a codepoint boundary within the text.
#include "textbox_support.h"

#include <random>
#include <string>
#include <vector>

namespace {

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
// Returns the codepoint boundaries, or nothing when the text is malformed.
std::optional<std::vector<int>> Boundaries(const std::string &s)
{
    std::vector<int> at{0};
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = 0;
        unsigned int cp = 0;
        if (b < 0x80) n = 1, cp = b;
        else if ((b & 0xE0) == 0xC0) n = 2, cp = b & 0x1F;
        else if ((b & 0xF0) == 0xE0) n = 3, cp = b & 0x0F;
        else if ((b & 0xF8) == 0xF0) n = 4, cp = b & 0x07;
        else return std::nullopt;
        if (i + n > s.size()) return std::nullopt;
        for (int k = 1; k < n; k++) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = cp << 6 | (c & 0x3F);
        }
        const unsigned int least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        i += n;
        at.push_back(static_cast<int>(i));
    }
    return at;
}

// Codepoints a keyboard could send, and some it never should.
constexpr int kCodepoints[] = {
    'a', 'Z', ' ', '.', ',', '?', 0x7F,  // 1 byte
    0xE9, 0xDF, 0x3A9,                   // 2 bytes
    0x20AC, 0x4E2D, 0xFFFD,              // 3 bytes
    0x1F600, 0x10FFFF,                   // 4 bytes
    0, 9, 10, 31, -1, 0xD800, 0xDFFF, 0x110000, 0x7FFFFFFF,  // not typeable
};

// Pieces of clipboard text, valid and malformed.
const char *const kClipPieces[] = {
    "x", "hello", " ", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf",
    "\n", "\t", "\r",
    "\x80", "\xbf\xbf", "\xc3", "\xe2\x82", "\xf0\x9f\x98", "\xc0\xaf", "\xe0\x80\xaf",
    "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80", "\xff", "\xfe",
};

constexpr int kKeys[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_BACKSPACE, KEY_DELETE, KEY_HOME, KEY_END};

struct Fuzzer {
    std::mt19937 rng;
    explicit Fuzzer(unsigned seed) : rng(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return below(100) < percent; }

    Frame frame(Rectangle box)
    {
        Frame f;
        for (int k : kKeys) {
            if (chance(8)) f.keyPress(k);
            else if (chance(8)) f.key(k);
        }
        if (chance(30)) f.key(chance(50) ? KEY_LEFT_CONTROL : KEY_RIGHT_CONTROL);
        if (chance(2)) f.keyPress(KEY_ENTER);
        for (int n = below(3); n > 0; n--) f.chars.push_back(kCodepoints[below(std::size(kCodepoints))]);
        if (chance(12)) {
            f.keyPress(KEY_V);
            if (chance(90)) {
                std::string clip;
                for (int n = below(6); n > 0; n--) clip += kClipPieces[below(std::size(kClipPieces))];
                f.clip(clip);
            }
        }
        if (chance(40)) {
            // Mostly over the box, sometimes beside it.
            const float x = box.x - 20 + static_cast<float>(below(static_cast<int>(box.width) + 40));
            const float y = box.y - 5 + static_cast<float>(below(static_cast<int>(box.height) + 10));
            f.mouse(x, y);
            if (chance(15)) f.press();
        }
        return f;
    }
};

constexpr Rectangle kFuzzBox{10, 10, 60, 30};

struct FuzzRun {
    unsigned seed;
    int capacity;
    const char *start;
    Rectangle box;
};

}  // namespace

TEST(TextBoxProperty, RandomInputKeepsTheBufferWithinItsCapacityAndWellFormed)
{
    const FuzzRun runs[] = {
        {1, 1, "", {10, 10, 200, 30}},
        {2, 2, "a", {10, 10, 200, 30}},
        {3, 5, "\xc3\xa9", {10, 10, 40, 30}},
        {4, 8, "ab\xe2\x82\xac", {10, 10, 60, 30}},
        {5, 13, "hello, w\xc3\xb6rld", {10, 10, 200, 30}},
        {6, 16, "", {10, 10, 50, 30}},
        {7, 7, "\xf0\x9f\x98\x80", {10, 10, 30, 20}},
    };
    constexpr int kFrames = 3000;

    for (const FuzzRun &r : runs) {
        ResetGui();
        Fuzzer fuzz(r.seed);
        Buffer buf(r.start, r.capacity);
        bool editing = fuzz.chance(50);
        for (int frame = 0; frame < kFrames; frame++) {
            const Frame f = fuzz.frame(r.box);
            if (run(f, [&] { return buf.box(r.box, editing); }) == 1) editing = !editing;

            const std::string where = "seed " + std::to_string(r.seed) + ", frame " + std::to_string(frame);
            ASSERT_TRUE(buf.intact()) << where;
            const int length = static_cast<int>(strnlen(buf.data(), static_cast<size_t>(r.capacity)));
            ASSERT_LT(length, r.capacity) << where;
            const auto boundaries = Boundaries(buf.str());
            ASSERT_TRUE(boundaries) << where << ": malformed UTF-8";
            ASSERT_TRUE(std::find(boundaries->begin(), boundaries->end(), gui.textBoxCursor) != boundaries->end())
                << where << ": cursor " << gui.textBoxCursor << " in a text of " << length << " bytes";
        }
    }
}

TEST(TextBoxProperty, MalformedTextIsEditedWithoutLeavingTheBuffer)
{
    // Texts of random bytes (continuation bytes first, truncated and overlong
    // sequences, stray leads): whatever the box does with them, it stays
    // inside the capacity, keeps a terminator and keeps the cursor in the text.
    for (unsigned seed = 21; seed < 33; seed++) {
        ResetGui();
        Fuzzer fuzz(seed);
        const int capacity = 5 + fuzz.below(12);
        std::string start(static_cast<size_t>(fuzz.below(4)), '\x80');  // often begins with continuation bytes
        for (int n = fuzz.below(capacity - static_cast<int>(start.size())); n > 0; n--) start += static_cast<char>(fuzz.chance(70) ? 0x80 + fuzz.below(128) : 1 + fuzz.below(255));
        Buffer buf(start, capacity);
        bool editing = true;
        for (int frame = 0; frame < 2000; frame++) {
            if (run(fuzz.frame(kFuzzBox), [&] { return buf.box(kFuzzBox, editing); }) == 1) editing = !editing;
            const std::string where = "seed " + std::to_string(seed) + ", frame " + std::to_string(frame);
            ASSERT_TRUE(buf.intact()) << where;
            const int length = static_cast<int>(strnlen(buf.data(), static_cast<size_t>(capacity)));
            ASSERT_LT(length, capacity) << where;
            ASSERT_GE(gui.textBoxCursor, 0) << where;
            ASSERT_LE(gui.textBoxCursor, length) << where;
        }
    }
}

TEST(TextBoxProperty, RandomInputReachesTheEditingPaths)
{
    // The random input does reach the editing paths: over a long run the text
    // changes in many frames and both ends of the capacity are visited.
    Fuzzer fuzz(11);
    Buffer buf("", 8);
    int changes = 0, full = 0, empty = 0;
    std::string before = buf.str();
    for (int frame = 0; frame < 3000; frame++) {
        Frame f = fuzz.frame(Rectangle{10, 10, 200, 30});
        f.keysPressed.erase(KEY_ENTER);
        f.mousePressed[MOUSE_BUTTON_LEFT] = false;
        run(f, [&] { return buf.box(Rectangle{10, 10, 200, 30}, true); });
        changes += buf.str() != before;
        full += buf.str().size() >= 6;
        empty += buf.str().empty();
        before = buf.str();
    }
    EXPECT_GT(changes, 500);
    EXPECT_GT(full, 100);
    EXPECT_GT(empty, 20);
}
