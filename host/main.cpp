// dravel: runs one Lua script under LuaJIT.
//
// The whole program is this file: create a state, publish the command line as
// `arg`, load the script, call it once under a traceback handler, and turn the
// outcome into the exit status (a run that exhausts the C stack fails too).
// Everything the script does (windows, drawing, the GUI) it reaches through
// ffi.C, because the executable exports every global symbol of the libraries
// linked into it.

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>

#include <lua.hpp>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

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
    lua_settop(L, -2);
}

// `arg`: the program at -1, the script at 0, the script's arguments from 1 up.
void publish_args(lua_State *L, int argc, char **argv)
{
    lua_createtable(L, argc - 1, 1);
    for (int i = -1; i <= argc - 2; i++) {
        lua_pushstring(L, argv[i + 1]);
        lua_rawseti(L, -2, i);
    }
    lua_setfield(L, LUA_GLOBALSINDEX, "arg");
}

// The VM bounds the Lua stack but not the C stack beneath it: C calls nested
// without end (a coroutine resumed inside the one it runs, a library function
// calling back into Lua) run the main thread's stack into its guard, where the
// process would die without a word. A fault there is reported as the run's
// failure, from a stack of its own; any other fault crashes as before.
std::uintptr_t stackTop, stackLimit;
char faultStack[64 * 1024];
struct sigaction previousAction;

void on_fault(int, siginfo_t *info, void *)
{
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    constexpr std::uintptr_t kGuardSlack = 1 << 20;     // the kernel's gap below the stack
    if (at < stackTop && stackTop - at < stackLimit + kGuardSlack) {
        static const char line[] = "[ERROR] dravel: C stack overflow\n";
        (void)!write(STDERR_FILENO, line, sizeof line - 1);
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

// POSIX only: a descriptor 0, 1 or 2 left closed by the caller would be taken by
// the next file opened (the X connection), and log lines would be written into it.
void fill_standard_descriptors()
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

} // namespace

int main(int argc, char **argv)
{
    fill_standard_descriptors();
    guard_stack();
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s <file-path> [args...]\n", argv[0]);
        return 1;
    }

    lua_State *L = luaL_newstate();
    if (L == nullptr) {
        std::fprintf(stderr, "[ERROR] dravel: cannot create Lua state\n");
        return 1;
    }
    luaL_openlibs(L);
    publish_args(L, argc, argv);

    int status = luaL_loadfile(L, argv[1]);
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
