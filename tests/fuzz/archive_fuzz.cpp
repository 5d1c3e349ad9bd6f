// archive_fuzz.cpp: the game archive reader of a self-contained game
// (host/game_archive.cpp over minizip) on arbitrary bytes appended to a
// minimal executable header: the check that an archive is there, the mount
// (central directory walked whole, main.lua read and CRC-checked and compiled,
// never run), then the readers a game uses: `require`'s archive searcher
// (modules compiled, never run), raylib's file loaders and the GUI's style
// loader. Whatever the bytes, each reader gives a whole file or none.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <elf.h>
#include <lua.hpp>
#include <unistd.h>

#include "game_archive.h"

extern const char *dravel_archive_fuzz_self;
void game_archive_unmount();

namespace {

std::string selfPath;

// An ELF header that describes an image of its own 64 bytes: whatever follows is the archive.
Elf64_Ehdr ImageHeader()
{
    Elf64_Ehdr h{};
    std::memcpy(h.e_ident, ELFMAG, SELFMAG);
    h.e_ident[EI_CLASS] = ELFCLASS64;
    h.e_ident[EI_DATA] = ELFDATA2LSB;
    h.e_ident[EI_VERSION] = EV_CURRENT;
    h.e_type = ET_EXEC;
    h.e_machine = EM_X86_64;
    h.e_version = EV_CURRENT;
    h.e_phoff = sizeof h;
    h.e_ehsize = sizeof h;
    h.e_phentsize = sizeof(Elf64_Phdr);
    return h;
}

// Compiles (never runs) what the archive searcher finds for a module name.
void Search(lua_State *L, const char *module)
{
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    lua_getfield(L, -1, "loaders");
    lua_rawgeti(L, -1, 2);
    lua_pushstring(L, module);
    lua_pcall(L, 1, 1, 0);
    lua_settop(L, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (selfPath.empty()) {
        SetTraceLogLevel(LOG_NONE);
        char folder[] = "/tmp/dravel-archive-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr) std::abort();
        selfPath = std::string(folder) + "/game";
        dravel_archive_fuzz_self = selfPath.c_str();
        std::atexit([] { std::filesystem::remove_all(std::filesystem::path(selfPath).parent_path()); });
    }
    FuzzBeginInput();
    std::FILE *f = std::fopen(selfPath.c_str(), "wb");
    const Elf64_Ehdr header = ImageHeader();
    std::fwrite(&header, sizeof header, 1, f);
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    FUZZ_CHECK(game_archive_present() == (size > 0));
    lua_State *L = luaL_newstate();
    luaL_openlibs(L);
    if (game_archive_load_main(L, "/games/dravel") == 0) {
        lua_settop(L, 0);
        for (const char *module : {"mod", "a.b", "main", "a"}) Search(L, module);
        // raylib's two loaders read the same copy: the text is the data up to its first NUL byte.
        for (const char *name : {"data.txt", "a/b.lua", "./mod.lua", "a/../data.txt"}) {
            int length = 0;
            unsigned char *bytes = LoadFileData(name, &length);
            unsigned sum = 0;
            for (int i = 0; bytes != nullptr && i < length; i++) sum += bytes[i];  // each byte is there
            char *text = LoadFileText(name);
            if (bytes != nullptr && text != nullptr) {
                const std::size_t n = std::strlen(text);
                FUZZ_CHECK(n <= static_cast<std::size_t>(length) && std::memcmp(text, bytes, n) == 0);
            }
            UnloadFileText(text);
            UnloadFileData(bytes);
            (void)sum;
        }
        GuiLoadStyle("style.txt");
        GuiLoadStyleDefault();
    }
    lua_close(L);
    game_archive_unmount();
    return 0;
}
