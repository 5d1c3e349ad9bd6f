// inflate_fuzz.cpp: the style loader's DEFLATE expander. The first byte
// chooses: an arbitrary stream expanded under a limit (never past it, never
// outside a buffer), or a round trip, where the bytes that the graphics
// library's compressor packed expand back to exactly themselves.
#include "fuzz_support.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) return 0;
    const std::span<const unsigned char> rest(data + 1, size - 1);
    if (data[0] & 1) {
        const std::size_t limit = data[0] >> 1 == 127 ? 1 << 20 : static_cast<std::size_t>(data[0] >> 1) * 37;
        const std::vector<unsigned char> out = InflateRaw(rest, limit);
        FUZZ_CHECK(out.size() <= limit);
        return 0;
    }
    int packedSize = 0;
    unsigned char *packed = CompressData(rest.data(), static_cast<int>(rest.size()), &packedSize);
    FUZZ_CHECK(packed != nullptr || rest.empty());
    const std::vector<unsigned char> out =
        InflateRaw(std::span<const unsigned char>(packed, static_cast<std::size_t>(packedSize)), rest.size() + 1);
    FUZZ_CHECK(out.size() == rest.size() && std::equal(out.begin(), out.end(), rest.begin()));
    MemFree(packed);
    return 0;
}
