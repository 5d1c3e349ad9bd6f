// probe_fuzz.cpp: a target that fails on exactly one input, "fuzz.sh probe",
// for the test of scripts/fuzz.sh itself; it is not one of the targets that
// `make fuzz` runs. The input is recognised by its hash, which the fuzzer
// cannot steer towards, so only a seed that holds it fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint64_t hash = 0xcbf29ce484222325u;            // FNV-1a
    for (std::size_t i = 0; i < size; i++) hash = (hash ^ data[i]) * 0x100000001b3u;
    if (hash == 0x480e0bf8d8aa272fu) std::abort();
    return 0;
}
