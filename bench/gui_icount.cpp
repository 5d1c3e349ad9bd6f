// gui_icount.cpp: the driver that callgrind counts instructions in.
//
//   valgrind --tool=callgrind --toggle-collect=bench_measured gui_icount CASE N
//
// runs case number CASE once (the first call installs the style and font),
// then N times inside bench_measured, the only function whose instructions
// are collected. run.py runs it for two values of N and takes the difference,
// which cancels the cost of entering and leaving the loop.
//   gui_icount --list   prints the cases, one "number<TAB>name" a line.
#include "cases.h"

#include "raylib.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((noinline)) void bench_measured(const BenchCase *c, int n)
{
    for (int i = 0; i < n; i++) c->run();
}

int main(int argc, char **argv)
{
    SetTraceLogLevel(LOG_WARNING);
    const auto cases = BenchCases();
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (size_t i = 0; i < cases.size(); i++) std::printf("%zu\t%s\n", i, cases[i].name);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CASE N | --list\n", argv[0]);
        return 2;
    }
    const int index = std::atoi(argv[1]), n = std::atoi(argv[2]);
    if (index < 0 || static_cast<size_t>(index) >= cases.size() || n < 0) {
        std::fprintf(stderr, "%s: no such case or count\n", argv[0]);
        return 2;
    }
    const BenchCase &c = cases[index];
    c.setup();
    c.run();
    bench_measured(&c, n);
    return 0;
}
