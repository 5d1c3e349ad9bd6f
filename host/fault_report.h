// fault_report.h: the last words of a run that a fault ends, a C stack
// overflow or a crash inside native code.
#pragma once

#include <lua.hpp>

#pragma GCC visibility push(hidden)

// Installs the handlers, once, before anything else runs.
void fault_report_install();

// The state whose Lua stack a crash report shows; nullptr when none is
// running (before it is made and once it is closed).
void fault_report_watch(lua_State *L);
#pragma GCC visibility pop
