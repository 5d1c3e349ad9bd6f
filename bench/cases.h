// cases.h: the GUI calls that the benchmarks measure, one record each, shared
// by the timing benchmark (gui_bench) and the instruction counter (gui_icount).
// Each case runs against the silent stand-in of the graphics library
// (tests/perf/standin.h) with raylib's default font and the default style.
#pragma once

#include <span>

struct BenchCase {
    const char *name;
    void (*setup)();  // style and input for the case; also puts the default style back
    void (*run)();    // one call, as a script makes it once per frame
};

std::span<const BenchCase> BenchCases();
