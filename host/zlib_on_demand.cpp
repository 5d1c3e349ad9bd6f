// zlib_on_demand.cpp: the four zlib functions that the archive reader of a
// self-contained game calls (game_archive.cpp), taken from the system's zlib
// when first called: a plain run never loads it, and Debian keeps one shared
// copy of zlib for its security updates. The definitions are hidden.
#include "on_demand.h"

#pragma GCC visibility push(hidden)
#include <zlib.h>
#pragma GCC visibility pop

namespace {

// zlib, loaded once; null where it cannot be loaded.
void *Zlib()
{
    static void *const library = OpenOnDemand("libz.so.1");
    return library;
}

template <class Function>
Function *Load(const char *name)
{
    return SymbolOnDemand<Function>(Zlib(), name);
}

}  // namespace

// Without zlib no stream starts, and no checksum matches: every entry reads as damaged.
extern "C" {

int inflateInit2_(z_streamp stream, int windowBits, const char *version, int streamSize)
{
    static auto *const real = Load<decltype(inflateInit2_)>("inflateInit2_");
    return real != nullptr ? real(stream, windowBits, version, streamSize) : Z_VERSION_ERROR;
}

int inflate(z_streamp stream, int flush)
{
    static auto *const real = Load<decltype(inflate)>("inflate");
    return real != nullptr ? real(stream, flush) : Z_STREAM_ERROR;
}

int inflateEnd(z_streamp stream)
{
    static auto *const real = Load<decltype(inflateEnd)>("inflateEnd");
    return real != nullptr ? real(stream) : Z_STREAM_ERROR;
}

uLong crc32(uLong crc, const Bytef *buffer, uInt length)
{
    static auto *const real = Load<decltype(crc32)>("crc32");
    return real != nullptr ? real(crc, buffer, length) : ~crc;
}

}  // extern "C"
