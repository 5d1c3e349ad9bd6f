// textbox_fuzz.cpp: the text box driven frame by frame by arbitrary input
// against a small capacity, alone or inside the controls that edit a
// caller's buffer with it (the text input dialog, the float value box). The
// buffer is followed by guard bytes; after every frame the guard is intact
// and the text terminated inside the capacity; a bare box left the text alone
// while idle, and while editing kept its cursor inside the text and
// well-formed UTF-8 well-formed.
//
// Input: a header (capacity, control, box size, initial text), then frames of
// a few bytes each: flags, keys pressed, keys held, repeat count, typed
// codepoint, pointer position, and a clipboard text when the frame pastes.
#include "fuzz_support.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kGuardBytes = 16;
constexpr char kGuard = '\xA5';
constexpr int kMaxFrames = 200;
constexpr Rectangle kOtherBox{20, 300, 200, 30};
constexpr int kFloatBoxBytes = 33;  // what the float value box may use of its buffer

// The control that edits the buffer.
enum class Control { TextBox, TextInputDialog, FloatBox };

// Flags of a frame.
enum : std::uint8_t {
    kPress = 1,         // left button went down
    kInside = 2,        // pointer over the box (else over empty space)
    kPadPress = 4,      // gamepad button 7 went down
    kControl = 8,       // a control key held
    kOtherBoxEdits = 16,  // another box in edit mode takes this frame's input first
    kStyleChange = 32,  // the next byte changes the GUI's state or style
    kCallerFlip = 64,   // the caller flips editMode without being asked
    kSecretView = 128,  // the dialog has a show/hide toggle; it starts hidden
};

// Keys by bit, pressed and held.
constexpr int kPressKeys[8] = {KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_END, KEY_BACKSPACE, KEY_DELETE, KEY_ENTER, KEY_V};
constexpr int kHeldKeys[8] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_BACKSPACE, KEY_DELETE, KEY_HOME, KEY_V};

int Codepoint(ByteSource &in)
{
    constexpr int kChosen[] = {'a', ' ', ',', '.', 'W', 0xE9, 0x20AC, 0x1F600, 0xD800, 0xDFFF, 0x10FFFF, 0x110000,
                               0x7FFFFFFF, -1, 31, 127, '\t', '\n', 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0};
    // 0-23 a chosen one, 24-95 none, 96-190 printable ASCII, 191-255 any 32 bits.
    const std::uint8_t kind = in.byte();
    if (kind < 96) return kind < 24 ? kChosen[kind] : 0;
    if (kind <= 190) return 32 + (kind - 96);
    return static_cast<int>(in.u16() | static_cast<std::uint32_t>(in.u16()) << 16);
}

struct Setup {
    bool locked = false, disabled = false, readOnly = false, wrapping = false, nullText = false;
};

void ChangeStyle(Setup &setup, std::uint8_t what)
{
    switch (what % 7) {
    case 0: setup.locked = !setup.locked; setup.locked ? GuiLock() : GuiUnlock(); break;
    case 1: setup.disabled = !setup.disabled; setup.disabled ? GuiDisable() : GuiEnable(); break;
    case 2: setup.readOnly = !setup.readOnly; GuiSetStyle(GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_READONLY, setup.readOnly); break;
    case 3: setup.wrapping = !setup.wrapping; GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_WRAP_MODE, setup.wrapping ? 2 : 0); break;
    case 4: GuiSetStyle(GUI_CTRL_DEFAULT, GUI_PROP_TEXT_SIZE, what / 7 % 40); break;
    case 5: GuiSetStyle(GUI_CTRL_TEXTBOX, GUI_PROP_TEXT_PADDING, what / 7 % 30 - 5); break;
    case 6: setup.nullText = !setup.nullText; break;
    }
}

// Whether `at` starts a codepoint of the well-formed text (or is its end).
bool OnBoundary(const char *text, int at) { return (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzBeginInput();
    ByteSource in{data, size};
    // A buffer holds at least its terminator: capacity 1 (empty text only) to 24.
    const std::uint8_t first = in.byte();
    const auto control = static_cast<Control>(in.byte() % 3);
    const int capacity = control == Control::FloatBox ? kFloatBoxBytes : 1 + first % 24;
    const Rectangle box{20, 20, static_cast<float>(in.range(2, 300)), static_cast<float>(in.range(4, 40))};
    // The dialog's field lies inside it, below the title bar.
    const Rectangle dialog{box.x, box.y, box.width + 100, box.height + 120};

    // The buffer, the guard right after it; the initial text fills what the
    // input gives of the capacity, up to its first NUL.
    std::vector<char> storage(static_cast<std::size_t>(capacity + kGuardBytes), kGuard);
    char *text = storage.data();
    const std::string initial = in.bytes(in.byte() % static_cast<std::size_t>(capacity));
    std::memcpy(text, initial.c_str(), std::strlen(initial.c_str()) + 1);
    char other[40] = "hello, w\xC3\xB6rld  foo;bar";
    bool editMode = false, otherEditing = true, secretShown = false;
    int answer = -1;
    float value = 0.0f;
    Setup setup;

    for (int frame = 0; frame < kMaxFrames && !in.empty(); frame++) {
        const std::uint8_t flags = in.byte(), pressed = in.byte(), held = in.byte();
        const int repeat = in.byte() % 24;
        const int codepoint = Codepoint(in);
        const float px = static_cast<float>(in.range(0, 400));
        const float py = static_cast<float>(in.range(0, 300));
        if (flags & kStyleChange) ChangeStyle(setup, in.byte());
        if (flags & kCallerFlip) editMode = !editMode;

        Frame f;
        f.mouse(px, flags & kInside ? box.y + box.height / 2 : py);
        if (flags & kPress) f.press();
        if (flags & kPadPress) f.padPress(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
        if (flags & kControl) f.key(KEY_LEFT_CONTROL);
        for (int bit = 0; bit < 8; bit++) {
            if (pressed & (1 << bit)) f.keyPress(kPressKeys[bit]);
            if (held & (1 << bit)) f.key(kHeldKeys[bit]);
        }
        if (codepoint != 0) f.chars.push_back(codepoint);
        if ((pressed & 0x80) && (flags & kControl)) {
            const std::uint8_t clip = in.byte();
            if (clip != 0xFF) f.clip(in.bytes(clip % 16));
        }

        if (flags & kOtherBoxEdits) {
            BeginFrame(f);
            if (GuiTextBox(kOtherBox, other, sizeof other, otherEditing) == 1) otherEditing = !otherEditing;
        }

        // One frame as pressed, then `repeat` frames of the keys held alone.
        for (int r = 0; r <= repeat; r++) {
            if (r == 1) {
                f.keysPressed.clear();
                f.chars.clear();
                f.mousePressed[MOUSE_BUTTON_LEFT] = false;
                f.padPressed[GAMEPAD_BUTTON_RIGHT_FACE_DOWN] = false;
            }
            const std::string before(text, static_cast<std::size_t>(capacity));
            const bool wasValid = IsValidUtf8(text);
            const bool live = control == Control::TextBox && editMode && !setup.locked && !setup.disabled &&
                              !setup.readOnly && !setup.wrapping && !setup.nullText;

            BeginFrame(f);
            int result = 0;
            switch (control) {
            case Control::TextBox:
                result = GuiTextBox(box, setup.nullText ? nullptr : text, capacity, editMode);
                break;
            case Control::TextInputDialog:
                result = GuiTextInputBox(dialog, "Title", setup.nullText ? nullptr : "A message", text, capacity,
                                         "OK;Cancel", &answer, flags & kSecretView ? &secretShown : nullptr);
                break;
            case Control::FloatBox:
                result = GuiValueBoxFloat(box, setup.nullText ? nullptr : "Value", text, &value, editMode);
                break;
            }

            FUZZ_CHECK(result == 0 || result == 1);
            for (int g = 0; g < kGuardBytes; g++) FUZZ_CHECK(text[capacity + g] == kGuard);
            FUZZ_CHECK(strnlen(text, static_cast<std::size_t>(capacity)) < static_cast<std::size_t>(capacity));
            if (control == Control::TextBox && !live)
                FUZZ_CHECK(before == std::string(text, static_cast<std::size_t>(capacity)));
            if (live) {
                const int length = static_cast<int>(std::strlen(text));
                FUZZ_CHECK(gui.textBoxCursor >= 0 && gui.textBoxCursor <= length);
                if (wasValid) {
                    FUZZ_CHECK(IsValidUtf8(text));
                    FUZZ_CHECK(OnBoundary(text, gui.textBoxCursor));
                }
            }
            if (result == 1) editMode = !editMode;
        }
    }
    return 0;
}
