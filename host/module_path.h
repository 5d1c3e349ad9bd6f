// module_path.h: where `require` finds the Lua modules that ship with dravel,
// wherever the program was installed or built.
#pragma once

#include <lua.hpp>

#pragma GCC visibility push(hidden)

// Appends dravel's own module folder, found from the program's own file, to
// package.path after LuaJIT's defaults, so that a module found before is
// found where it was. Does nothing when the folder is on the path already or
// the program cannot name its own file.
void module_path_append(lua_State *L);

// The module folder itself ("" when unknown), for runs that build their
// search path from nothing (a game started from its folder).
const char *module_path_folder();
#pragma GCC visibility pop
