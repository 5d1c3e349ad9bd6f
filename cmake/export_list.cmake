# Writes dravel.exe's export list (a module-definition file): every global
# function and data object of the libraries linked whole (raylib, GLFW, LuaJIT),
# the GUI functions its public header declares (GUIAPI), and `main`. What the list leaves out
# (the GUI's internals, the C++ runtime, libgcc, winpthread) stays unexported,
# as hidden visibility and --exclude-libs keep it out of the Linux build's table.
# cmake -DNM=<nm> -DGUI=<libdravel_gui.a> -DHEADER=<dravel_gui.h> -DLIBS=<a;b;c> -DOUT=<file.def>
#       -P export_list.cmake
function(globals out)
  execute_process(COMMAND "${NM}" -g --defined-only ${ARGN}
                  OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[0-9a-f]+ [BDRT] [A-Za-z_][A-Za-z0-9_]*" lines "${text}")
  list(TRANSFORM lines REPLACE "^[0-9a-f]+ [BDRT] " "")
  list(FILTER lines EXCLUDE REGEX "^(_Z|__)")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

globals(libs ${LIBS})
# What scripts/raylib.patch adds to rlgl for the GUI's drawing alone (hidden on Linux).
list(REMOVE_ITEM libs rlReserveQuads rlEndQuads)
globals(gui "${GUI}")
file(READ "${HEADER}" header)
string(REGEX MATCHALL "GUIAPI[^;(]*[ *]Gui[A-Za-z0-9_]*\\(" api "${header}")
list(TRANSFORM api REPLACE "^.*[ *](Gui[A-Za-z0-9_]*)\\($" "\\1")
list(FILTER gui INCLUDE REGEX "^Gui[A-Z]")
set(internal ${gui})
list(REMOVE_ITEM internal ${api})
list(REMOVE_ITEM gui ${internal})                # defined and declared in the header
set(names ${libs} ${gui} main)
list(REMOVE_DUPLICATES names)
list(SORT names)
list(JOIN names "\n    " body)
file(WRITE "${OUT}.new" "EXPORTS\n    ${body}\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
