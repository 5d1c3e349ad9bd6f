// quiet_sound_library.cpp: the sound library's own messages on a machine
// without a sound card.
//
// Opening the audio device, raylib's audio backend loads the ALSA library and
// tries each output its configuration names; where no card exists every try
// fails and the library prints a few lines for each (about 35 in all) on
// standard error. There they say nothing a script can act on, so the first
// time the program loads the library and no card is found, the library's
// messages go to raylib's log at debug level instead (SetTraceLogLevel
// (LOG_DEBUG) shows them). Wherever a card exists the library keeps its own
// reporting: a failure there is real. raylib's own warning about a device
// that did not open is unchanged.
// The program's calls of dlopen reach this file first (the link wraps them:
// host/CMakeLists.txt), so nothing is loaded at start-up and nothing is
// linked to the library.

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
#include <raylib.h>

// Not exported: only the libraries' own names are.
extern "C" void *__real_dlopen(const char *file, int mode);
extern "C" __attribute__((visibility("hidden"))) void *__wrap_dlopen(const char *file, int mode);

namespace {

using ErrorHandler = void (*)(const char *file, int line, const char *function, int err, const char *fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);
using NextCard = int (*)(int *card);

// The library's message, as one line of raylib's log at debug level.
void to_debug_log(const char *file, int line, const char *function, int, const char *fmt, ...)
{
    char message[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof message, fmt, args);
    va_end(args);
    TraceLog(LOG_DEBUG, "ALSA: %s:%d: (%s) %s", file ? file : "?", line, function ? function : "?", message);
}

// Routes the messages of the library behind `handle` when it finds no card.
void quiet_without_card(void *handle)
{
    const auto next = reinterpret_cast<NextCard>(dlsym(handle, "snd_card_next"));
    const auto set = reinterpret_cast<SetErrorHandler>(dlsym(handle, "snd_lib_error_set_handler"));
    int card = -1;
    if (next == nullptr || set == nullptr || next(&card) != 0 || card >= 0) return;
    set(to_debug_log);
}

bool names_sound_library(const char *file)
{
    if (file == nullptr) return false;
    const char *slash = std::strrchr(file, '/');
    return std::strncmp(slash != nullptr ? slash + 1 : file, "libasound.so", 12) == 0;
}

std::once_flag decided;

} // namespace

void *__wrap_dlopen(const char *file, int mode)
{
    void *handle = __real_dlopen(file, mode);
    if (handle != nullptr && names_sound_library(file)) std::call_once(decided, quiet_without_card, handle);
    return handle;
}
