// file_source.h: where the GUI's own file loaders (style files, icon files)
// read a whole file. By default the disk; a host that serves files from
// somewhere else first (the archive of a self-contained game) installs a
// reader that is asked before the disk. Not part of the exported surface.
#pragma once

// Returns the file's bytes in memory from malloc (the caller frees them) and
// sets *size, or returns null when the file is not there.
using GuiFileReader = unsigned char *(*)(const char *fileName, int *size);

// Installs the reader asked before the disk; null asks the disk alone.
void GuiSetFileReader(GuiFileReader reader);

// Whether `path` names something that is there but is not a regular file (a
// FIFO, a device, a socket, a folder), found without blocking on it. For the
// loaders that hand a path named by a data file to the graphics library,
// which would open a FIFO and wait for a writer for ever: they refuse such a
// path first. A path that names nothing gives false (the loader reports it).
bool GuiIsIrregularFile(const char *path);
