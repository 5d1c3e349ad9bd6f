// windowed.h: a Windows game made with `dravel-fuse --windowed` runs in the
// GUI subsystem, without a console. Started from Explorer its standard
// streams have no handle behind them (writes to them fail quietly), and an
// error line written to standard error would be seen by nobody: it is shown
// in a message box too.
#pragma once

#pragma GCC visibility push(hidden)

// In the GUI subsystem, shows the error line of `message` (UTF-8), as
// standard error gets it, in a message box and returns when the user closes
// it; in the console subsystem, does nothing.
void windowed_report(const char *message);
#pragma GCC visibility pop
