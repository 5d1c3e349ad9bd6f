// textbox_support.h: a caller's text buffer for the text box tests: the
// capacity the test states, followed by a guard region that the GUI must
// never touch.
#pragma once

#include "harness.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct Buffer {
    static constexpr int kGuard = 64;
    static constexpr char kGuardByte = '\x5a';

    std::vector<char> bytes;
    int capacity;

    // `text` is copied in as it is, with its terminator when there is room for it;
    // whatever does not fit runs on into the guard region's place.
    Buffer(const std::string &text, int capacity) : capacity(capacity)
    {
        const int stored = std::max(capacity, static_cast<int>(text.size()) + 1);
        bytes.assign(static_cast<size_t>(stored + kGuard), kGuardByte);
        std::memcpy(bytes.data(), text.c_str(), text.size() + 1);
        guardStart = stored;
    }

    char *data() { return bytes.data(); }
    std::string str() const { return std::string(bytes.data()); }

    // The guard region after the stored bytes is unchanged.
    bool intact() const
    {
        return std::all_of(bytes.begin() + guardStart, bytes.end(), [](char c) { return c == kGuardByte; });
    }

    int box(Rectangle bounds, bool edit) { return GuiTextBox(bounds, data(), capacity, edit); }
    int box(Rectangle bounds, bool edit, int stated) { return GuiTextBox(bounds, data(), stated, edit); }

private:
    int guardStart = 0;
};
