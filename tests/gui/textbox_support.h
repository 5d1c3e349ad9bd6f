// textbox_support.h: a caller's text buffer for the text box and value box
// tests: the capacity the test states, with guard regions before and after it
// that the GUI must never touch.
#pragma once

#include "harness.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct Buffer {
    static constexpr int kGuard = 64;
    static constexpr char kGuardByte = '\x5a';
    // Before the text: a byte that would start a 4-byte sequence with any
    // continuation bytes the text begins with, should anything look back there.
    static constexpr char kFrontGuardByte = '\xf0';

    std::vector<char> bytes;
    int capacity;

    // `text` is copied in as it is, with its terminator; a text longer than the
    // capacity runs on past it, and the guard after it starts after the text.
    Buffer(const std::string &text, int capacity) : capacity(capacity)
    {
        stored = std::max(capacity, static_cast<int>(text.size()) + 1);
        bytes.assign(static_cast<size_t>(kGuard + stored + kGuard), kGuardByte);
        std::fill(bytes.begin(), bytes.begin() + kGuard, kFrontGuardByte);
        std::memcpy(data(), text.c_str(), text.size() + 1);
    }

    char *data() { return bytes.data() + kGuard; }
    std::string str() const { return std::string(bytes.data() + kGuard); }

    // Both guard regions are unchanged.
    bool intact() const
    {
        return std::all_of(bytes.begin(), bytes.begin() + kGuard, [](char c) { return c == kFrontGuardByte; }) &&
               std::all_of(bytes.begin() + kGuard + stored, bytes.end(), [](char c) { return c == kGuardByte; });
    }

    int box(Rectangle bounds, bool edit) { return GuiTextBox(bounds, data(), capacity, edit); }
    int box(Rectangle bounds, bool edit, int stated) { return GuiTextBox(bounds, data(), stated, edit); }

private:
    int stored = 0;
};
