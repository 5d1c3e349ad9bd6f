// file_source.cpp: the one place where the GUI reads a whole file (style
// files and the files they name, icon files): the installed reader first,
// then the disk. The reader itself is module state (GuiContext::fileReader).
#include "file_source.h"
#include "internal.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// `path` open for reading when it names a regular file. Anything else is
// refused without reading it or waiting on it: a FIFO without a writer would
// block the opener for ever, a device may never end, and a folder is no file.
// It is opened without blocking and looked at before anything is read.
File OpenRegularFile(const char *path)
{
#if defined(_WIN32)
    File file(std::fopen(path, "rb"));
    struct _stat64 info {};
    if (file == nullptr || _fstat64(_fileno(file.get()), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG)
        return nullptr;
    return file;
#else
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    File file(fdopen(fd, "rb"));
    if (file == nullptr) close(fd);
    return file;
#endif
}

std::optional<std::vector<unsigned char>> ReadFromDisk(const std::string &path)
{
    const File file = OpenRegularFile(path.c_str());
    if (file == nullptr || std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
    const long length = std::ftell(file.get());
    if (length < 0 || length > INT_MAX || std::fseek(file.get(), 0, SEEK_SET) != 0) return std::nullopt;
    std::vector<unsigned char> data(static_cast<std::size_t>(length));
    data.resize(std::fread(data.data(), 1, data.size(), file.get()));
    return data;
}

}  // namespace

void GuiSetFileReader(GuiFileReader reader) { gui.fileReader = reader; }

bool GuiIsIrregularFile(const char *path)
{
#if defined(_WIN32)
    struct _stat64 info {};
    return _stat64(path, &info) == 0 && (info.st_mode & _S_IFMT) != _S_IFREG;
#else
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool irregular = fstat(fd, &info) == 0 && !S_ISREG(info.st_mode);
    close(fd);
    return irregular;
#endif
}

std::optional<std::vector<unsigned char>> GuiReadWholeFile(const std::string &path)
{
    if (gui.fileReader != nullptr) {
        int size = 0;
        const std::unique_ptr<unsigned char, decltype(&std::free)> bytes(gui.fileReader(path.c_str(), &size),
                                                                         &std::free);
        if (bytes != nullptr && size >= 0) return std::vector<unsigned char>(bytes.get(), bytes.get() + size);
    }
    return ReadFromDisk(path);
}
