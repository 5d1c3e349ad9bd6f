// dravel: runs one Lua script under LuaJIT.
//
// The whole run is this file: create a state, publish the command line as
// `arg`, load the script, call it once under a traceback handler, and turn the
// outcome into the exit status (a run that exhausts the C stack fails too, and
// a crash says where the script stood: fault_report.cpp).
// A self-contained game (this program with a game archive appended) runs the
// archive's main.lua instead of a script named on the command line, and a
// folder named on the command line runs as that game would (game_archive.cpp).
// Plain scripts find dravel's modules wherever it is installed (module_path.cpp).
// Everything the script does (windows, drawing, the GUI) it reaches through
// ffi.C, because the executable exports every global symbol of the libraries
// linked into it.

#include <cstdio>

#include <fcntl.h>
#include <lua.hpp>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

#include "fault_report.h"
#include "game_archive.h"
#include "module_path.h"
#ifdef _WIN32
#include "windowed.h"
#endif
#include "zip_writer.h"

namespace {

// Message handler of the protected call: appends a stack traceback to any
// error that can be shown as text, and passes other error objects through.
int traceback(lua_State *L)
{
    if (!lua_isstring(L, 1)) {
        if (lua_type(L, 1) <= LUA_TNIL)
            return 1;                                   // nil or nothing: keep it
        if (!luaL_callmeta(L, 1, "__tostring"))
            return 1;                                   // no way to show it as text
        if (!lua_isstring(L, -1))
            return 1;                                   // __tostring gave no text
        lua_remove(L, 1);
    }
    luaL_traceback(L, L, lua_tostring(L, 1), 1);
    return 1;
}

// Prints the value on top of the stack as the one error line, then pops it.
void report(lua_State *L)
{
    const char *msg = lua_tolstring(L, -1, nullptr);
    std::fprintf(stderr, "[ERROR] dravel: %s\n", msg ? msg : "(error object is not a string)");
    std::fflush(stderr);
#ifdef _WIN32
    windowed_report(msg ? msg : "(error object is not a string)");
#endif
    lua_settop(L, -2);
}

// `arg`: the program at -1, the script at 0, the script's arguments from 1 up.
// `script` is the script's index in argv: 1, or 0 for a self-contained game,
// whose executable is program and script at once.
void publish_args(lua_State *L, int argc, char **argv, int script)
{
    lua_createtable(L, argc - 1, script);
    for (int i = 0; i < argc; i++) {
        lua_pushstring(L, argv[i]);
        lua_rawseti(L, -2, i - script);
    }
    lua_setfield(L, LUA_GLOBALSINDEX, "arg");
}

// The chunk the run calls: the archive's main.lua for a self-contained game,
// <folder>/main.lua for a game folder (run as its packed game would run),
// or the script named, which finds dravel's own modules after LuaJIT's.
int load_main(lua_State *L, char **argv, bool game)
{
    if (game) return game_archive_load_main(L, argv[0]);
    if (game_folder_given(argv[1])) return game_folder_load_main(L, argv[1], module_path_folder());
    module_path_append(L);
    return luaL_loadfile(L, argv[1]);
}

// The standard streams as a script's output needs them.
#ifdef _WIN32
// Bytes pass as the script writes them: the C library would otherwise turn
// every "\n" into CR LF.
void prepare_standard_streams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
#else
// A descriptor 0, 1 or 2 left closed by the caller would be taken by the next
// file opened (the X connection), and log lines would be written into it.
void prepare_standard_streams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int null = open("/dev/null", O_RDWR);
        if (null < 0) _exit(127);                       // nowhere safe to write even this
        if (null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
}
#endif

// Closes the state (finalisers may still run and crash: they are watched).
void close_state(lua_State *L)
{
    lua_close(L);
    fault_report_watch(nullptr);
}

#ifdef _WIN32
// GLFW loads XInput (for gamepads) when the window opens and unloads it when
// the window closes. Under Wine, XInput's device thread may still be running
// its last instructions in the library then, and now and then (on a loaded
// machine) it faults in the unmapped code after the script has ended: Wine
// reports an unhandled page fault and the run's exit status is lost. The
// reference taken here keeps the library mapped for the life of the process;
// loading it starts no thread (its device thread starts on its first use).
[[maybe_unused]] const HMODULE keptXInput = LoadLibraryW(L"xinput1_4.dll");
#endif

} // namespace

int main(int argc, char **argv)
{
    prepare_standard_streams();
    fault_report_install();
    const bool game = argc >= 1 && game_archive_present();
    if (argc < 2 && !game) {
        std::fprintf(stderr, "Usage: %s <file-path> [args...]\n", argv[0]);
        return 1;
    }

    lua_State *L = luaL_newstate();
    if (L == nullptr) {
        std::fprintf(stderr, "[ERROR] dravel: cannot create Lua state\n");
        return 1;
    }
    luaL_openlibs(L);
    zip_writer_register(L);
    if (!game && game_folder_given(argv[1])) game_folder_trim(argv[1]);
    publish_args(L, argc, argv, game ? 0 : 1);

    fault_report_watch(L);
    int status = load_main(L, argv, game);
    if (status == 0) {
        lua_pushcfunction(L, traceback);
        lua_insert(L, -2);
        status = lua_pcall(L, 0, 0, -2);
    }
    if (status != 0) {
        report(L);
        close_state(L);
        return 1;
    }
    lua_settop(L, -2);                                  // the handler
    close_state(L);
    return 0;
}
