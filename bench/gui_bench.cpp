// gui_bench.cpp: time per call of each measured GUI call (cases.cpp), with
// Google Benchmark. Timing on a shared machine is noisy: run.py repeats each
// case and reports the median; the instruction counts of gui_icount are the
// repeatable figures.
#include "cases.h"

#include <benchmark/benchmark.h>

#include "raylib.h"

namespace {

void Run(benchmark::State &state, const BenchCase *c)
{
    c->setup();
    c->run();  // the first call of a run installs the default style and font
    for (auto _ : state) c->run();
}

}  // namespace

int main(int argc, char **argv)
{
    SetTraceLogLevel(LOG_WARNING);
    for (const BenchCase &c : BenchCases()) benchmark::RegisterBenchmark(c.name, Run, &c);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
