// pages.h: what the tests ask of the operating system, the same on Linux and
// Windows: memory that faults just past its end, and fresh temporary paths.
#pragma once

#include <cstddef>
#include <string>

// `count` bytes that end where an inaccessible page begins; release with UnmapGuarded.
struct GuardedMapping {
    unsigned char *data = nullptr;
    void *mapping = nullptr;
    std::size_t mappingSize = 0;
};
GuardedMapping MapGuarded(std::size_t count);
void UnmapGuarded(const GuardedMapping &m);

// A path under the system's temporary folder that names nothing yet.
std::string FreshTempPath(const char *stem);
