// fault_report.cpp: what a fault says before the run ends.
//
// The VM bounds the Lua stack but not the C stack beneath it: C calls nested
// without end (a coroutine resumed inside the one it runs, a library function
// calling back into Lua) run the main thread's stack into its guard, where the
// process would die without a word. A fault there is reported as the run's
// failure, from a stack of its own.
// Any other fatal fault (a bad pointer handed to a native call, a call out of
// order inside raylib) prints one line naming it and the Lua stack traceback
// of the script where it stood, then ends the process as the fault would
// have: the same signal, so the same status (on Windows the same exception).
// The handler runs on its own stack, formats into a buffer of its own, writes
// with plain system calls, and runs at most once.

#include "fault_report.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

const char overflowLine[] = "[ERROR] dravel: C stack overflow\n";

// The state the script runs in, and the thread it runs on.
lua_State *volatile watched = nullptr;

// ------------------------------------------------------------ the report

// A line under construction, in storage of its own (no allocation).
struct Line {
    char text[512];
    std::size_t used = 0;

    void add(const char *s)
    {
        while (s != nullptr && *s != '\0' && used < sizeof text - 1) text[used++] = *s++;
    }
    void add(long long n)
    {
        char digits[24];
        int count = 0;
        unsigned long long u = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
        do digits[count++] = static_cast<char>('0' + u % 10); while ((u /= 10) != 0 && count < 23);
        if (n < 0) add("-");
        while (count > 0 && used < sizeof text - 1) text[used++] = digits[--count];
    }
    void add_hex(std::uintptr_t n)
    {
        char digits[2 * sizeof n];
        int count = 0;
        do digits[count++] = "0123456789abcdef"[n & 15]; while ((n >>= 4) != 0);
        add("0x");
        while (count > 0 && used < sizeof text - 1) text[used++] = digits[--count];
    }
};

void write_error(const char *bytes, std::size_t length);

void write_line(Line &line)
{
    line.text[line.used++] = '\n';                       // room kept by add()
    write_error(line.text, line.used);
    line.used = 0;
}

// One level of the traceback, as luaL_traceback writes it.
void add_level(Line &line, const lua_Debug &ar)
{
    line.add("\t");
    line.add(ar.short_src);
    line.add(":");
    if (ar.currentline > 0) {
        line.add(static_cast<long long>(ar.currentline));
        line.add(":");
    }
    if (ar.namewhat != nullptr && *ar.namewhat != '\0') {
        line.add(" in function '");
        line.add(ar.name);
        line.add("'");
    } else if (ar.what != nullptr && *ar.what == 'm') {
        line.add(" in main chunk");
    } else if (ar.what != nullptr && *ar.what == 'C') {
        line.add(" in a native function");
    } else {
        line.add(" in function <");
        line.add(ar.short_src);
        line.add(":");
        line.add(static_cast<long long>(ar.linedefined));
        line.add(">");
    }
}

// The Lua stack of the script where it stood, read without allocating: as
// far as the VM's frames tell (code the JIT compiled shows where its trace
// was entered). Deep stacks are cut after kLevels levels.
void write_traceback(lua_State *L)
{
    constexpr int kLevels = 24;
    Line line;
    line.add("stack traceback:");
    write_line(line);
    lua_Debug ar;
    for (int level = 0; lua_getstack(L, level, &ar); level++) {
        if (level == kLevels) {
            line.add("\t...");
            write_line(line);
            break;
        }
        if (!lua_getinfo(L, "Sln", &ar)) break;
        add_level(line, ar);
        write_line(line);
    }
}

// The one line, then the traceback when the fault is on the script's thread
// (another thread's fault leaves the script's stack in motion).
void report(const char *what, const char *name, bool hasAddress, std::uintptr_t address, bool scriptThread)
{
    Line line;
    line.add("[ERROR] dravel: ");
    line.add(what);
    line.add(" (");
    line.add(name);
    line.add(")");
    if (hasAddress) {
        line.add(" at address ");
        line.add_hex(address);
    }
    if (!scriptThread) line.add(" in a thread other than the script's");
    write_line(line);
    lua_State *L = watched;
    if (scriptThread && L != nullptr) write_traceback(L);
}

// Set by the first report: a fault inside the report itself goes straight
// to where it would have gone.
volatile bool reported = false;

bool first_report()
{
    if (reported) return false;
    reported = true;
    return true;
}

#ifdef _WIN32
// ------------------------------------------------------------ Windows

DWORD scriptThread = 0;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

void write_error(const char *bytes, std::size_t length)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes, static_cast<DWORD>(length), &written, nullptr);
}

// Windows raises its own exception for the guard page; the guarantee keeps
// enough of the stack free to run this handler.
LONG CALLBACK on_stack_overflow(EXCEPTION_POINTERS *info)
{
    if (info->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW) return EXCEPTION_CONTINUE_SEARCH;
    write_error(overflowLine, sizeof overflowLine - 1);
    TerminateProcess(GetCurrentProcess(), 1);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Only what nothing else handled reaches this filter (a library may catch
// its own faults): it reports and passes the exception on as before.
LONG WINAPI on_unhandled(EXCEPTION_POINTERS *info)
{
    const EXCEPTION_RECORD *record = info->ExceptionRecord;
    const char *what = nullptr, *name = nullptr;
    switch (record->ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION: what = "invalid memory access"; name = "access violation"; break;
    case EXCEPTION_IN_PAGE_ERROR: what = "memory that cannot be read in"; name = "in-page error"; break;
    case EXCEPTION_DATATYPE_MISALIGNMENT: what = "misaligned memory access"; name = "datatype misalignment"; break;
    case EXCEPTION_ILLEGAL_INSTRUCTION: what = "illegal instruction"; name = "illegal instruction"; break;
    case EXCEPTION_PRIV_INSTRUCTION: what = "privileged instruction"; name = "privileged instruction"; break;
    case EXCEPTION_INT_DIVIDE_BY_ZERO: what = "integer division by zero"; name = "divide by zero"; break;
    case EXCEPTION_INT_OVERFLOW: what = "integer overflow"; name = "integer overflow"; break;
    default: break;
    }
    if (what != nullptr && first_report()) {
        const bool memory = record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION ||
                            record->ExceptionCode == EXCEPTION_IN_PAGE_ERROR;
        const std::uintptr_t address = memory && record->NumberParameters >= 2
                                           ? static_cast<std::uintptr_t>(record->ExceptionInformation[1])
                                           : reinterpret_cast<std::uintptr_t>(record->ExceptionAddress);
        report(what, name, true, address, GetCurrentThreadId() == scriptThread);
    }
    return previousFilter != nullptr ? previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void fault_report_install()
{
    scriptThread = GetCurrentThreadId();
    ULONG reserve = 64 * 1024;
    SetThreadStackGuarantee(&reserve);
    AddVectoredExceptionHandler(1, on_stack_overflow);
    previousFilter = SetUnhandledExceptionFilter(on_unhandled);
}
#else
// ------------------------------------------------------------ POSIX

constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct sigaction previousAction[sizeof kFatal / sizeof kFatal[0]];
std::uintptr_t stackTop = 0, stackLimit = 0;            // 0: no overflow check (no stack limit)
long scriptThread = 0;
char faultStack[64 * 1024];

void write_error(const char *bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t done = write(STDERR_FILENO, bytes, length);
        if (done <= 0) return;
        bytes += done;
        length -= static_cast<std::size_t>(done);
    }
}

bool in_stack_guard(std::uintptr_t at)
{
    constexpr std::uintptr_t kGuardSlack = 1 << 20;     // the kernel's gap below the stack
    return stackLimit != 0 && at < stackTop && stackTop - at < stackLimit + kGuardSlack;
}

void describe(int signal, const char *&what, const char *&name)
{
    switch (signal) {
    case SIGSEGV: what = "invalid memory access"; name = "SIGSEGV"; break;
    case SIGBUS: what = "bus error"; name = "SIGBUS"; break;
    case SIGFPE: what = "arithmetic fault"; name = "SIGFPE"; break;
    default: what = "illegal instruction"; name = "SIGILL"; break;
    }
}

void on_fault(int signal, siginfo_t *info, void *)
{
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (signal == SIGSEGV && in_stack_guard(at) && syscall(SYS_gettid) == scriptThread) {
        write_error(overflowLine, sizeof overflowLine - 1);
        _exit(1);
    }
    if (first_report()) {
        const char *what, *name;
        describe(signal, what, name);
        report(what, name, signal == SIGSEGV || signal == SIGBUS, at, syscall(SYS_gettid) == scriptThread);
    }
    // The fault goes where it went before: the instruction faults again on
    // return, and a signal sent by a process is sent again.
    for (std::size_t i = 0; i < sizeof kFatal / sizeof kFatal[0]; i++)
        if (kFatal[i] == signal) sigaction(signal, &previousAction[i], nullptr);
    if (info->si_code <= 0) raise(signal);
}

} // namespace

void fault_report_install()
{
    scriptThread = syscall(SYS_gettid);
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        stackTop = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        stackLimit = limit.rlim_cur;
    }
    stack_t alternate{};
    alternate.ss_sp = faultStack;
    alternate.ss_size = sizeof faultStack;
    if (sigaltstack(&alternate, nullptr) != 0) return;
    struct sigaction action {};
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatal) sigaddset(&action.sa_mask, signal);   // one report at a time
    for (std::size_t i = 0; i < sizeof kFatal / sizeof kFatal[0]; i++)
        sigaction(kFatal[i], &action, &previousAction[i]);
}
#endif

void fault_report_watch(lua_State *L) { watched = L; }
