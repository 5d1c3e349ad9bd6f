// zip_writer.h: the Lua module `dravel.zipwriter`, with which dravel-fuse
// packs a game folder into a zip archive without any other program. It is
// reached through `require`, never through the exported names.
#pragma once

#include <lua.hpp>

#pragma GCC visibility push(hidden)

// Puts the module's opener in package.preload["dravel.zipwriter"].
void zip_writer_register(lua_State *L);
#pragma GCC visibility pop
