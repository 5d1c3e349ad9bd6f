// sanitizer_support.cpp: linked into dravel only in the sanitizer build
// (make test-asan), with the sanitizers' defaults for the program. Address
// and undefined-behaviour errors stop it as everywhere; the leak checker does
// not run here. It cannot see LuaJIT's heap, which LuaJIT maps for itself, so
// whatever a script keeps only in Lua (an icon table it loaded through the
// GUI, an image it never unloads) would read as leaked at exit, and so would
// the heap blocks of libraries the GL driver unloads at exit. The GUI's own
// leaks are checked where the checker sees everything: in the unit tests and
// the fuzz targets.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }
