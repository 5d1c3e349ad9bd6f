// sanitizer_support.cpp: linked into dravel only in the sanitizer build
// (make test-asan). It keeps the leak checker's report to real leaks: the GL
// driver and GLFW unload libraries with dlclose at exit, whose data still
// pointed to their heap blocks, so each block would be reported as leaked
// from an unknown module. Here dlclose leaves every library mapped, as it
// would be until the process ends anyway.
extern "C" int dlclose(void *) { return 0; }
