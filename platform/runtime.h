// The run time's clock, sleep and text files.
#pragma once

#include <string>

namespace platform {

// Seconds since the program started.
double time();
// Sleeps whole seconds; no event is handled meanwhile.
void sleep(int seconds);

// File names of the system's own form: a leading drive root "c:\" or "C:\" names the user's home folder.
std::string LocalPath(const std::string& systemName);

// Text files opened for appending: "\n" is written as CR LF, and what one open wrote lands
// whole at closeFile or not at all. openFile gives -1 when the file cannot be opened.
int openFile(const std::string& systemName, const std::string& mode);
void writeFile(int fn, const std::string& text);
void closeFile(int fn);

}  // namespace platform
