// file_source.cpp: the one place where the GUI reads a whole file (style
// files and the files they name, icon files): the installed reader first,
// then the disk. The reader itself is module state (GuiContext::fileReader).
#include "file_source.h"
#include "internal.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

std::optional<std::vector<unsigned char>> ReadFromDisk(const std::string &path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr || std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
    const long length = std::ftell(file.get());
    if (length < 0 || length > INT_MAX || std::fseek(file.get(), 0, SEEK_SET) != 0) return std::nullopt;
    std::vector<unsigned char> data(static_cast<std::size_t>(length));
    data.resize(std::fread(data.data(), 1, data.size(), file.get()));
    return data;
}

}  // namespace

void GuiSetFileReader(GuiFileReader reader) { gui.fileReader = reader; }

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
