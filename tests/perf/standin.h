// standin.h: a silent stand-in of the graphics library for measuring the GUI.
//
// The GUI library is linked against the real static raylib, with the same
// functions redirected (-Wl,--wrap, the WRAPPED list of tests/gui) as in the
// unit tests; here the drawing functions do nothing and record nothing, and the
// input is whatever the caller put into standinInput(). The font is raylib's
// own default font (its real glyph table, made without a window; only its
// texture id is made up). Pure helpers (UTF-8 decoding, glyph lookup, colours,
// collision tests) are the real library's.
#pragma once

#include "raylib.h"

#include <bitset>

// Input of the current frame; it stays as set until the caller changes it.
struct StandinInput {
    Vector2 pointer{-100, -100};
    bool down = false;      // left button held
    bool pressed = false;   // left button went down this frame
    bool released = false;  // left button went up this frame
    float wheel = 0;
    std::bitset<512> keysDown, keysPressed;
    int chars[8] = {};      // typed codepoints, handed out once each by GetCharPressed
    int charCount = 0;
    int charNext = 0;
};

StandinInput &standinInput();

#ifdef STANDIN_RECORD
#include <vector>

// With STANDIN_RECORD (the recording build, gui_standin_recording): every
// draw call in order; rectangles and glyphs in full, anything else as Other.
struct StandinDraw {
    enum Kind { Rectangle, Glyph, Other } kind;
    int codepoint = 0;
    ::Rectangle rect{};  // a rectangle, or a glyph's position in x, y
    float size = 0;      // a glyph's font size
    Color color{};
};

std::vector<StandinDraw> &standinRecorded();
#endif
