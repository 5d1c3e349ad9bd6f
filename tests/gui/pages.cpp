// pages.cpp: guarded pages and temporary paths for the tests (pages.h). The
// only file of the tests that calls the operating system directly; it keeps
// the system headers away from raylib.h, whose names they share.
#include "pages.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Provides memory whose last usable byte touches an inaccessible page, so that an overrun by one
// byte faults at once, and picks temporary paths that do not exist yet. The page size read here
// sets the layout in MapGuarded; UnmapGuarded then needs the stored mapping start and size,
// because data points into the middle.
std::size_t PageSize()
{
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

}  // namespace

GuardedMapping MapGuarded(std::size_t count)
{
    const std::size_t page = PageSize();
    // Whole pages plus one spare: with 4096-byte pages, 100 bytes give 8192, and 0 bytes still
    // give 4096.
    const std::size_t readable = (count + page - 1) / page * page + page;
    GuardedMapping m;
    m.mappingSize = readable + page;
#ifdef _WIN32
    m.mapping = VirtualAlloc(nullptr, m.mappingSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (m.mapping == nullptr) throw std::runtime_error("VirtualAlloc failed");
    DWORD previous;
    VirtualProtect(static_cast<unsigned char *>(m.mapping) + readable, page, PAGE_NOACCESS, &previous);
#else
    m.mapping = mmap(nullptr, m.mappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m.mapping == MAP_FAILED) throw std::runtime_error("mmap failed");
    mprotect(static_cast<unsigned char *>(m.mapping) + readable, page, PROT_NONE);
#endif
    // Counted back from the guard page, so data is generally unaligned: 100 bytes start at offset
    // 8092.
    m.data = static_cast<unsigned char *>(m.mapping) + readable - count;
    return m;
}

void UnmapGuarded(const GuardedMapping &m)
{
#ifdef _WIN32
    // MEM_RELEASE demands a size of 0 and the address VirtualAlloc returned.
    VirtualFree(m.mapping, 0, MEM_RELEASE);
#else
    munmap(m.mapping, m.mappingSize);
#endif
}

std::string FreshTempPath(const char *stem)
{
    namespace fs = std::filesystem;
    static std::mt19937_64 pick{std::random_device{}()};
    for (;;) {
        const fs::path path = fs::temp_directory_path() / (std::string(stem) + "-" + std::to_string(pick()));
        if (!fs::exists(path)) return path.string();
    }
}
