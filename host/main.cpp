// dravel: runs one Lua script under LuaJIT.
//
// The whole run is this file: create a state, publish the command line as
// `arg`, load the script, call it once under a traceback handler, and turn the
// outcome into the exit status (a run that exhausts the C stack fails too).
// A self-contained game (this program with a game archive appended) runs the
// archive's main.lua instead of a script named on the command line
// (game_archive.cpp).
// Everything the script does (windows, drawing, the GUI) it reaches through
// ffi.C, because the executable exports every global symbol of the libraries
// linked into it.

#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <lua.hpp>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "game_archive.h"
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

// The VM bounds the Lua stack but not the C stack beneath it: C calls nested
// without end (a coroutine resumed inside the one it runs, a library function
// calling back into Lua) run the main thread's stack into its guard, where the
// process would die without a word. A fault there is reported as the run's
// failure, from a stack of its own; any other fault crashes as before.
static const char overflowLine[] = "[ERROR] dravel: C stack overflow\n";
#ifdef _WIN32
// Windows raises its own exception for the guard page; the guarantee keeps
// enough of the stack free to run this handler.
LONG CALLBACK on_fault(EXCEPTION_POINTERS *info)
{
    if (info->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW) return EXCEPTION_CONTINUE_SEARCH;
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), overflowLine, sizeof overflowLine - 1, &written, nullptr);
    TerminateProcess(GetCurrentProcess(), 1);
    return EXCEPTION_CONTINUE_SEARCH;
}

void guard_stack()
{
    ULONG reserve = 64 * 1024;
    SetThreadStackGuarantee(&reserve);
    AddVectoredExceptionHandler(1, on_fault);
}
#else
std::uintptr_t stackTop, stackLimit;
char faultStack[64 * 1024];
struct sigaction previousAction;

void on_fault(int, siginfo_t *info, void *)
{
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    constexpr std::uintptr_t kGuardSlack = 1 << 20;     // the kernel's gap below the stack
    if (at < stackTop && stackTop - at < stackLimit + kGuardSlack) {
        (void)!write(STDERR_FILENO, overflowLine, sizeof overflowLine - 1);
        _exit(1);
    }
    sigaction(SIGSEGV, &previousAction, nullptr);        // the fault recurs and goes where it went before
}

void guard_stack()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    stackTop = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    stackLimit = limit.rlim_cur;
    stack_t alternate{};
    alternate.ss_sp = faultStack;
    alternate.ss_size = sizeof faultStack;
    struct sigaction action {};
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    if (sigaltstack(&alternate, nullptr) == 0) sigaction(SIGSEGV, &action, &previousAction);
}
#endif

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

} // namespace

int main(int argc, char **argv)
{
    prepare_standard_streams();
    guard_stack();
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
    publish_args(L, argc, argv, game ? 0 : 1);

    int status = game ? game_archive_load_main(L, argv[0]) : luaL_loadfile(L, argv[1]);
    if (status == 0) {
        lua_pushcfunction(L, traceback);
        lua_insert(L, -2);
        status = lua_pcall(L, 0, 0, -2);
    }
    if (status != 0) {
        report(L);
        lua_close(L);
        return 1;
    }
    lua_settop(L, -2);                                  // the handler
    lua_close(L);
    return 0;
}
