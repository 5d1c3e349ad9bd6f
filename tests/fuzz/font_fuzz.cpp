// font_fuzz.cpp: the check of TrueType files, then the graphics library's
// real font loader on every file the check accepts. Input: a size byte, a
// codepoint-set byte, then the font file. The file is placed so that it ends
// where an inaccessible reservation of several GiB begins, with another one
// before it: the loader is not instrumented, so a read past either end of the
// file, at any offset its 32-bit fields can reach, faults there instead of
// passing unseen. Its allocations go through the sanitizer's allocator, which
// reports one beyond the fuzzer's limits. A fault in the loader here means
// the check let through a file it should have refused.
#include "fuzz_support.h"

#include "font_check.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

extern "C" void __real_UnloadFont(Font font);

namespace {

constexpr std::size_t kGuardBefore = std::size_t(1) << 32;   // beyond a negative 32-bit offset
constexpr std::size_t kGuardAfter = (std::size_t(1) << 33);  // beyond the sum of two 32-bit offsets
constexpr std::size_t kMaxFile = std::size_t(64) << 20;

struct Guarded {
    unsigned char *base = nullptr;  // the room for the file, between the two guards
    std::size_t page = 0;
};

Guarded MakeGuarded()
{
    Guarded g;
    g.page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void *all = mmap(nullptr, kGuardBefore + kMaxFile + kGuardAfter, PROT_NONE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (all == MAP_FAILED) std::abort();
    g.base = static_cast<unsigned char *>(all) + kGuardBefore;
    return g;
}

// The file, ending at the start of the guard after it; nullptr when too big.
const unsigned char *Place(Guarded &g, std::span<const unsigned char> file, std::size_t &mapped)
{
    mapped = (file.size() + g.page - 1) / g.page * g.page;
    if (mapped > kMaxFile) return nullptr;
    unsigned char *room = g.base + kMaxFile - mapped;
    if (mapped > 0 && mprotect(room, mapped, PROT_READ | PROT_WRITE) != 0) std::abort();
    unsigned char *start = g.base + kMaxFile - file.size();
    std::memset(room, 0xA5, mapped - file.size());
    if (!file.empty()) std::memcpy(start, file.data(), file.size());
    return start;
}

void Unplace(Guarded &g, std::size_t mapped)
{
    if (mapped > 0 && mprotect(g.base + kMaxFile - mapped, mapped, PROT_NONE) != 0) std::abort();
}

// Sets of codepoints a style's codepoint file may name: the loader's default
// (printable ASCII), accents and spaces, codepoints beyond the basic plane.
const std::vector<int> kSets[] = {
    {},
    {0x20, 0x41, 0x42, 0x44, 0xB4, 0xC1, 0xE9, 0x3000, 0x20AC, 0x1F600},
    {0x61, 0x62, 0x41, 0x10FFFF, 0xFFFF, 0},
    {0x20},
};

}  // namespace

// The loader keeps the outline image it rendered for a space glyph that has
// one, and replaces it by a blank image without freeing it: its own leak,
// bounded by one glyph image per space codepoint and font load.
extern "C" const char *__lsan_default_suppressions() { return "leak:LoadFontData\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Guarded guarded = [] {
        SetTraceLogLevel(LOG_NONE);
        return MakeGuarded();
    }();
    if (size < 2) return 0;
    FuzzBeginInput();
    const int fontSize = data[0] == 255 ? kMaxFontSize : 1 + data[0];
    const std::vector<int> &codepoints = kSets[data[1] % std::size(kSets)];
    const std::span<const unsigned char> file(data + 2, size - 2);

    if (!GuiFontFileIsSafe(file, fontSize, codepoints)) return 0;
    std::size_t mapped = 0;
    const unsigned char *placed = Place(guarded, file, mapped);
    if (placed == nullptr) return 0;
    const Font font = LoadFontFromMemory(".ttf", placed, static_cast<int>(file.size()), fontSize,
                                         codepoints.empty() ? nullptr : codepoints.data(),
                                         static_cast<int>(codepoints.size()));
    Unplace(guarded, mapped);
    // An accepted font loads with at least one glyph.
    FUZZ_CHECK(font.glyphCount > 0 && font.glyphs != nullptr && font.recs != nullptr);
    __real_UnloadFont(font);
    return 0;
}
