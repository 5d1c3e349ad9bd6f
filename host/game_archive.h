// game_archive.h: a self-contained game is a copy of dravel with a zip
// archive of the game's folder appended. The runner asks whether this
// executable carries one and, when it does, runs the archive's main.lua; a
// game folder named on the command line runs the same way from the folder.
#pragma once

#include <lua.hpp>

#pragma GCC visibility push(hidden)

// True when bytes follow the executable image in this program's own file.
// Costs one open and a few short reads of the headers; decides nothing else.
bool game_archive_present();

// Mounts the appended archive, puts its modules first on `require`'s way and
// its files first under raylib's and the GUI's file loaders, then loads
// main.lua. Returns what luaL_loadfile returns: 0 with the chunk on the stack,
// or an error status with the message (naming the archive's problem, or the
// file inside the archive) on the stack. `program` is the path the
// executable was started by.
int game_archive_load_main(lua_State *L, const char *program);

// True when `path` names a folder (a game to run from its folder).
bool game_folder_given(const char *path);

// Cuts the separators that end a folder's name (`mygame/`, as Tab completion
// writes it), in place, so that arg[0] names the folder itself and the folder
// around it is its parent; a root ("/", "C:/") stays.
void game_folder_trim(char *path);

// As game_archive_load_main for the game in `folder`, whose files come first
// from the folder, and whose dravel/... modules missing there from `modules`
// (dravel's own module folder, "" for none), as the packer would add them.
// Files named through arg[0] (the folder) are found as in the packed game.
int game_folder_load_main(lua_State *L, const char *folder, const char *modules);
#pragma GCC visibility pop
