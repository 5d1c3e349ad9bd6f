// module_path.cpp: dravel's own Lua modules are found relative to the
// program's file, so that every layout works from any folder: an install
// under any prefix (bin/dravel beside share/lua/5.1/), the Debian package,
// and the build tree, which copies the modules into the same shape
// (build/host/dravel beside build/share/lua/5.1/). On Windows the modules sit
// in lua\ beside dravel.exe, in the zip and in the build tree, where LuaJIT's
// default path already looks ("!\lua\?.lua"): there only a game run from its
// folder needs the folder's name.

#include "module_path.h"

#include <string>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';

// lua\ beside the program, named as LuaJIT names the program's folder for
// its own default path (the ANSI name), so that the entries compare equal.
std::string find_folder()
{
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    if (length == 0 || length >= sizeof self) return {};
    std::string path(self, length);
    const std::size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos) return {};
    path.resize(slash);
    return path + "\\lua";
}
#else
constexpr char kSeparator = '/';

// <folder of the program's folder>/share/lua/5.1, from the kernel's name of
// the program's file (links resolved).
std::string find_folder()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return {};
    std::string path(self, static_cast<std::size_t>(length));
    for (int up = 0; up < 2; up++) {
        const std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos) return {};
        path.resize(slash);
    }
    return path + "/share/lua/5.1";
}
#endif

const std::string &folder()
{
    static const std::string found = find_folder();
    return found;
}

} // namespace

const char *module_path_folder() { return folder().c_str(); }

void module_path_append(lua_State *L)
{
    if (folder().empty()) return;
    const std::string entries =
        folder() + kSeparator + "?.lua;" + folder() + kSeparator + "?" + kSeparator + "init.lua";
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    lua_getfield(L, -1, "path");
    const std::string path = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    if ((";" + path + ";").find(";" + entries + ";") == std::string::npos) {
        const std::string joined = path.empty() ? entries : path + ";" + entries;
        lua_pushlstring(L, joined.data(), joined.size());
        lua_setfield(L, -2, "path");
    }
    lua_pop(L, 1);
}
