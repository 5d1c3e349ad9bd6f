// fuzz_support.h: what the libFuzzer targets share. They run the GUI against
// the recording stand-ins of tests/gui/harness.cpp (no window is opened), put
// the GUI back into its start state before every input, and stop at the first
// broken invariant with a message and abort(), which libFuzzer reports as a
// crash and keeps as an artifact. The targets themselves are the *_fuzz.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "harness.h"

// Before each input: the GUI and the stand-ins as the program starts.
void FuzzBeginInput();

// The GUI font is the default one or a loaded one whose glyph and rectangle
// arrays hold glyphCount entries each.
void CheckInstalledFont();

// Measures and draws a sample text (ASCII, accents, an icon line) with the
// GUI font in every wrap mode and alignment. Text metrics that a style set
// beyond the ranges text_fuzz covers are put back to the default first:
// extreme style values are the caller's numbers, not the loader's concern.
void DrawSampleText();

// Reports a broken invariant and aborts.
[[noreturn]] void FuzzFail(const char *what, const char *file, int line);
#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) FuzzFail(#cond, __FILE__, __LINE__); \
    } while (0)

// Whether `bytes` is well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Reads the fuzzer's bytes in order; past the end every read gives 0 / empty.
struct ByteSource {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t pos = 0;

    bool empty() const { return pos >= size; }
    std::uint8_t byte() { return pos < size ? data[pos++] : 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    // A value in lo..hi (hi - lo below 65536).
    int range(int lo, int hi) { return lo + static_cast<int>(u16() % static_cast<unsigned>(hi - lo + 1)); }
    // Up to `max` bytes, as a string (it may hold NUL bytes).
    std::string bytes(std::size_t max)
    {
        const std::size_t n = std::min(max, size - std::min(pos, size));
        std::string out(reinterpret_cast<const char *>(data + pos), n);
        pos += n;
        return out;
    }
    std::string rest() { return bytes(size); }
};
