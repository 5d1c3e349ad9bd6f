// frames.c: the measured drawing of the real-path benchmark, in C, loaded by
// bench/realpath.lua into the real dravel (ffi.load). Its undefined names
// (the Gui* API, raylib and its GL layer) resolve to the ones dravel exports,
// so what runs is exactly what a script's calls run, without the cost of
// LuaJIT's FFI calls in the measured loops.
//
// callgrind counts instructions only inside the bench_* functions
// (--toggle-collect=bench_*), and each of them ends by asking callgrind to
// write out what it counted (a no-op outside callgrind): one profile per call,
// which run.py reads in the order realpath.lua makes the calls.
#include <stdbool.h>
#include <valgrind/callgrind.h>

#include "dravel_gui.h"
#include "raylib.h"
#include "rlgl.h"

// One control of the scene; its value lives here, where the control keeps it.
typedef struct BenchControl {
    int kind;  // 1 button, 2 label, 3 check box, 4 slider, 5 toggle, 6 progress bar, 7 status bar, 8 text box, 9 combo box
    Rectangle bounds;
    const char *text;
    bool flag;
    float value;
    int active;
    char buffer[32];
} BenchControl;

// One captured primitive: a rectangle (glyph == 0) or a glyph of the default font.
typedef struct BenchPrimitive {
    int glyph;
    int codepoint;
    Vector2 position;
    int width, height;
    float size;
    Color color;
} BenchPrimitive;

// The scene through the GUI, then the flush of what it put into the batch.
void bench_gui_frame(BenchControl *controls, int count)
{
    for (int i = 0; i < count; i++) {
        BenchControl *c = &controls[i];
        switch (c->kind) {
        case 1: GuiButton(c->bounds, c->text); break;
        case 2: GuiLabel(c->bounds, c->text); break;
        case 3: GuiCheckBox(c->bounds, c->text, &c->flag); break;
        case 4: GuiSlider(c->bounds, c->text, 0, &c->value, 0, 100); break;
        case 5: GuiToggle(c->bounds, c->text, &c->flag); break;
        case 6: GuiProgressBar(c->bounds, 0, 0, &c->value, 0, 100); break;
        case 7: GuiStatusBar(c->bounds, c->text); break;
        case 8: GuiTextBox(c->bounds, c->buffer, (int)sizeof c->buffer, false); break;
        default: GuiComboBox(c->bounds, c->text, &c->active); break;
        }
    }
    rlDrawRenderBatchActive();
    CALLGRIND_DUMP_STATS_AT("bench_gui_frame");
}

// The same picture's primitives one by one through raylib's own functions,
// then the flush.
void bench_raw_frame(const BenchPrimitive *primitives, int count, const Font *font)
{
    for (int i = 0; i < count; i++) {
        const BenchPrimitive *p = &primitives[i];
        if (p->glyph == 0)
            DrawRectangle((int)p->position.x, (int)p->position.y, p->width, p->height, p->color);
        else
            DrawTextCodepoint(*font, p->codepoint, p->position, p->size, p->color);
    }
    rlDrawRenderBatchActive();
    CALLGRIND_DUMP_STATS_AT("bench_raw_frame");
}

// `count` buttons with the same label at the same place: a whole call each,
// raylib's work included (the batch is flushed outside).
void bench_button(Rectangle bounds, const char *text, int count)
{
    for (int i = 0; i < count; i++) GuiButton(bounds, text);
    CALLGRIND_DUMP_STATS_AT("bench_button");
}

// `count` labels with the same text at the same place.
void bench_label(Rectangle bounds, const char *text, int count)
{
    for (int i = 0; i < count; i++) GuiLabel(bounds, text);
    CALLGRIND_DUMP_STATS_AT("bench_label");
}
