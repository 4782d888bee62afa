// The system's file names, and text files appended whole: what one open wrote is kept in memory
// and lands with one write at close, or the file is put back as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "platform/runtime.h"
#include "platform/write_all.h"

namespace platform {

namespace {

struct OpenFile {
    int fd;
    std::string pending;
};

std::map<int, OpenFile> openFiles;
int nextFileNumber = 3;

}  // namespace

std::string LocalPath(const std::string& systemName) {
    if (systemName.size() >= 3 && (systemName[0] == 'c' || systemName[0] == 'C') && systemName[1] == ':' &&
        systemName[2] == '\\') {
        const char* home = std::getenv("HOME");
        const std::string root = home && *home ? home : ".";
        return root + "/" + systemName.substr(3);
    }
    return systemName;
}

int openFile(const std::string& systemName, const std::string& mode) {
    if (mode != "a") return -1;
    const std::string path = LocalPath(systemName);
    // Opening a FIFO or a device may wait for good; opened without waiting, anything but a regular
    // file counts as a file that cannot be opened.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    // Writes to the regular file wait as any other file's do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const int fn = nextFileNumber++;
    openFiles.emplace(fn, OpenFile{fd, {}});
    return fn;
}

void writeFile(int fn, const std::string& text) {
    const auto it = openFiles.find(fn);
    if (it == openFiles.end()) return;
    std::string& out = it->second.pending;
    for (char ch : text) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
}

void closeFile(int fn) {
    const auto it = openFiles.find(fn);
    if (it == openFiles.end()) return;
    const OpenFile f = std::move(it->second);
    openFiles.erase(it);
    struct stat before {};
    const bool sized = ::fstat(f.fd, &before) == 0;
    if (!detail::WriteAll(f.fd, f.pending.data(), f.pending.size()) && sized) {
        // No partial line is left behind.
        [[maybe_unused]] const int truncated = ::ftruncate(f.fd, before.st_size);
    }
    ::close(f.fd);
}

}  // namespace platform
