// game_archive.cpp: running a self-contained game, a copy of dravel with a
// zip archive of the game's folder appended (made by dravel-fuse).
//
// Whether an archive is there is decided from the executable's own header:
// the image ends where its header tables, segments or sections (and on
// Windows the symbol table and signature) end, and any bytes past that end
// are the archive. Only then is the archive opened (minizip, which finds a zip
// behind other data and checks each file's CRC), and three readers look in it
// first: a searcher of `require`, raylib's file loaders (through its load
// callbacks) and the GUI's style and icon loaders. What is not in the archive
// comes from the disk as before, and `require` finds nothing outside the
// game. A game can also run from its folder (`dravel <folder>`): the same
// readers then look in the folder first, so that what runs while it is made
// is what runs once it is packed. The platforms differ only in how the
// program names its own file and in the executable format.

#include "game_archive.h"

#include "file_source.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
// Only the kernel's part of the Windows API: its drawing and window parts
// declare names that raylib declares too (Rectangle, CloseWindow).
#define WIN32_LEAN_AND_MEAN
#define NOGDI
#define NOUSER
#include <windows.h>
#endif
#include <minizip/unzip.h>
#ifdef _WIN32
#include <minizip/iowin32.h>
#endif
#include <raylib.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <elf.h>
#include <fcntl.h>
#include <unistd.h>
#endif

#ifdef DRAVEL_ARCHIVE_FUZZ
// The fuzz target (tests/fuzz/archive_fuzz.cpp) names the file that stands
// for the program's own, and unmounts the archive after each input.
const char *dravel_archive_fuzz_self = "";
void game_archive_unmount();
#endif

namespace {

constexpr const char *kMain = "main.lua";

// The game's files, for the rest of the run: the open archive, or for a game
// run from its folder that folder and dravel's module folder.
unzFile archive = nullptr;
std::string gameFolder, moduleFolder;

// The folder of the path the program was started by ("" when it was found on
// PATH): scripts often name their files relative to it, through arg[0].
std::string programFolder;

// ------------------------------------------------------------ the executable

#ifdef _WIN32
// This program's own file, by its full wide-character path (any name the
// user gave the folder); empty when Windows cannot tell.
std::wstring self_path()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768) return {};                // longer than any Windows path
        path.resize(path.size() * 2);
    }
}

// The program's own file for reading, with its size.
struct Self {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::uint64_t size = 0;
};

Self open_self()
{
    Self self;
    const std::wstring path = self_path();
    if (path.empty()) return self;
    self.file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size{};
    if (self.file != INVALID_HANDLE_VALUE && GetFileSizeEx(self.file, &size)) self.size = std::uint64_t(size.QuadPart);
    return self;
}

void close_self(Self &self)
{
    if (self.file != INVALID_HANDLE_VALUE) CloseHandle(self.file);
}

// Exactly `length` bytes at `offset`, or false.
bool read_at(const Self &self, std::uint64_t offset, void *into, std::size_t length)
{
    if (offset > self.size || length > self.size - offset) return false;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    return ReadFile(self.file, into, static_cast<DWORD>(length), &got, &at) && got == length;
}

unzFile open_archive()
{
    const std::wstring path = self_path();
    if (path.empty()) return nullptr;
    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);
    return unzOpen2_64(path.c_str(), &files);
}

// Where the image described by a PE header ends; 0 when the header is not one
// this program could have been built as. The image is the headers and the
// sections' raw data, followed by the symbol table and its string table in a
// program that was not stripped, and by a signature in a signed one.
std::uint64_t image_end(const Self &self)
{
    constexpr std::uint32_t kPeAt = 0x3C;                   // where the DOS header keeps the PE header's offset
    constexpr std::uint32_t kSymbolSize = 18;               // one COFF symbol record
    constexpr std::uint32_t kSecurityEntry = 4;             // the data directory of the signature
    std::uint16_t dosMagic = 0;
    std::uint32_t peAt = 0, signature = 0;
    if (!read_at(self, 0, &dosMagic, sizeof dosMagic) || dosMagic != IMAGE_DOS_SIGNATURE) return 0;
    if (!read_at(self, kPeAt, &peAt, sizeof peAt) || !read_at(self, peAt, &signature, sizeof signature) ||
        signature != IMAGE_NT_SIGNATURE)
        return 0;
    IMAGE_FILE_HEADER header;
    const std::uint64_t headerAt = std::uint64_t(peAt) + sizeof signature;
    if (!read_at(self, headerAt, &header, sizeof header) || header.Machine != IMAGE_FILE_MACHINE_AMD64) return 0;
    IMAGE_OPTIONAL_HEADER64 optional;
    const std::uint64_t optionalAt = headerAt + sizeof header;
    if (header.SizeOfOptionalHeader < sizeof optional || !read_at(self, optionalAt, &optional, sizeof optional) ||
        optional.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return 0;
    std::uint64_t end = optional.SizeOfHeaders;
    std::vector<IMAGE_SECTION_HEADER> sections(header.NumberOfSections);
    const std::uint64_t sectionsAt = optionalAt + header.SizeOfOptionalHeader;
    if (!read_at(self, sectionsAt, sections.data(), sections.size() * sizeof(IMAGE_SECTION_HEADER))) return 0;
    end = std::max(end, sectionsAt + sections.size() * sizeof(IMAGE_SECTION_HEADER));
    for (const IMAGE_SECTION_HEADER &section : sections)
        if (section.SizeOfRawData != 0)
            end = std::max(end, std::uint64_t(section.PointerToRawData) + section.SizeOfRawData);
    if (header.PointerToSymbolTable != 0) {
        const std::uint64_t strings =
            header.PointerToSymbolTable + std::uint64_t(header.NumberOfSymbols) * kSymbolSize;
        std::uint32_t stringsSize = 0;
        if (!read_at(self, strings, &stringsSize, sizeof stringsSize)) return 0;
        end = std::max(end, strings + stringsSize);
    }
    if (optional.NumberOfRvaAndSizes > kSecurityEntry) {
        const IMAGE_DATA_DIRECTORY &signed_ = optional.DataDirectory[kSecurityEntry];
        if (signed_.Size != 0) end = std::max(end, std::uint64_t(signed_.VirtualAddress) + signed_.Size);
    }
    return end;
}
#else
#ifdef DRAVEL_ARCHIVE_FUZZ
const char *const &kSelf = dravel_archive_fuzz_self;
#else
constexpr const char *kSelf = "/proc/self/exe";
#endif

// The program's own file for reading, with its size.
struct Self {
    int fd = -1;
    std::uint64_t size = 0;
};

Self open_self()
{
    Self self;
    self.fd = open(kSelf, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (self.fd >= 0 && fstat(self.fd, &info) == 0 && info.st_size > 0) self.size = std::uint64_t(info.st_size);
    return self;
}

void close_self(Self &self)
{
    if (self.fd >= 0) close(self.fd);
}

// Exactly `length` bytes at `offset`, or false.
bool read_at(const Self &self, std::uint64_t offset, void *into, std::size_t length)
{
    if (offset > self.size || length > self.size - offset) return false;
    return pread(self.fd, into, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
}

unzFile open_archive() { return unzOpen64(kSelf); }

// Where the image described by an ELF header ends; 0 when the header is not
// one this program could have been built as.
std::uint64_t image_end(const Self &self)
{
    Elf64_Ehdr header;
    if (!read_at(self, 0, &header, sizeof header)) return 0;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return 0;
    std::uint64_t end = header.e_shoff + std::uint64_t(header.e_shnum) * header.e_shentsize;
    const std::uint64_t tables = header.e_phoff + std::uint64_t(header.e_phnum) * header.e_phentsize;
    if (header.e_phentsize != sizeof(Elf64_Phdr) || tables > self.size) return 0;
    end = std::max(end, tables);
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!read_at(self, header.e_phoff, segments.data(), segments.size() * sizeof(Elf64_Phdr))) return 0;
    for (const Elf64_Phdr &segment : segments) end = std::max(end, segment.p_offset + segment.p_filesz);
    return end;
}
#endif

// ------------------------------------------------------------ the archive

// The path inside the archive of a file name that a script or a library
// passes: relative to the game's folder, or to the folder of arg[0]; '.'
// and '..' resolved as words. False for a name that cannot be inside.
bool archive_path(const char *name, std::string &out)
{
    if (name == nullptr) return false;
    std::string path(name);
    for (char &c : path)
        if (c == '\\') c = '/';
    if (!programFolder.empty() && path.starts_with(programFolder + "/")) path.erase(0, programFolder.size() + 1);
    if (path.empty() || path[0] == '/' || (path.size() > 1 && path[1] == ':')) return false;
    std::vector<std::string_view> words;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view word = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (word.empty() || word == ".") continue;
        if (word == "..") {
            if (words.empty()) return false;
            words.pop_back();
            continue;
        }
        words.push_back(word);
    }
    if (words.empty()) return false;
    out.clear();
    for (std::string_view word : words) {
        if (!out.empty()) out += '/';
        out += word;
    }
    return true;
}

enum class Found { No, Yes, Unreadable };

// Deflate expands at most about 1032 to 1: a larger claim is a damaged entry.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// The end of a whole-file read into `data` (malloc'd, one byte longer than
// `length`): a NUL after the bytes and their count, or nothing when it failed.
Found finish_read(bool whole, unsigned char *&data, std::uint64_t length, int &size)
{
    if (!whole) {
        std::free(data);
        data = nullptr;
        return Found::Unreadable;
    }
    data[length] = '\0';
    size = static_cast<int>(length);
    return Found::Yes;
}

// A regular file of the archive, whole and CRC-checked, in memory from malloc
// with one NUL byte after its `size` bytes.
Found read_archived(const std::string &path, unsigned char *&data, int &size)
{
    if (path.empty() || path.back() == '/' || unzLocateFile(archive, path.c_str(), 1) != UNZ_OK) return Found::No;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return Found::Unreadable;
    const std::uint64_t length = info.uncompressed_size;
    if (length >= INT_MAX || length > info.compressed_size * kMaxDeflateRatio + 64) return Found::Unreadable;
    if (unzOpenCurrentFile(archive) != UNZ_OK) return Found::Unreadable;
    data = static_cast<unsigned char *>(std::malloc(static_cast<size_t>(length) + 1));
    bool whole = data != nullptr;
    std::uint64_t done = 0;
    while (whole && done < length) {
        const int got = unzReadCurrentFile(archive, data + done, static_cast<unsigned>(length - done));
        if (got <= 0) whole = false;
        else done += static_cast<std::uint64_t>(got);
    }
    unsigned char extra;
    if (whole && unzReadCurrentFile(archive, &extra, 1) != 0) whole = false;  // longer than it claims
    if (unzCloseCurrentFile(archive) != UNZ_OK) whole = false;                 // CRC mismatch
    return finish_read(whole, data, length, size);
}

// ------------------------------------------------------------ the folder

// A regular file of the disk, whole, in memory from malloc with one NUL byte
// after its `size` bytes. Anything else (a folder, a pipe, a device) is not
// a file of the game.
Found read_disk_file(const std::string &file, unsigned char *&data, int &size)
{
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return Found::No;
    std::FILE *f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return Found::Unreadable;
    bool whole = info.st_size >= 0 && info.st_size < INT_MAX;
    const std::size_t length = whole ? static_cast<std::size_t>(info.st_size) : 0;
    data = whole ? static_cast<unsigned char *>(std::malloc(length + 1)) : nullptr;
    whole = data != nullptr && std::fread(data, 1, length, f) == length && std::fgetc(f) == EOF;
    std::fclose(f);
    return finish_read(whole, data, length, size);
}

// The disk's name of a file of a game run from its folder: the folder's own
// file, else for dravel/... the module that the packer would have added.
std::string folder_file(const std::string &path)
{
    struct stat info {};
    std::string file = gameFolder + "/" + path;
    if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return file;
    if (!path.starts_with("dravel/") || moduleFolder.empty()) return {};
    file = moduleFolder + "/" + path;
    if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return file;
    return {};
}

// ------------------------------------------------------------ the game's files

// What the game's own files are called in messages, and what is said of one
// that is there but cannot be read.
const char *game_files() { return archive != nullptr ? "the game archive" : "the game folder"; }
const char *unreadable() { return archive != nullptr ? "is damaged in" : "cannot be read in"; }

// A file of the game by its path inside the game (see archive_path); `shown`,
// when given, receives the name a chunk loaded from it carries.
Found read_game_file(const std::string &path, unsigned char *&data, int &size, std::string *shown = nullptr)
{
    if (archive != nullptr) {
        if (shown != nullptr) *shown = path;
        return read_archived(path, data, size);
    }
    const std::string file = folder_file(path);
    if (file.empty()) return Found::No;
    if (shown != nullptr) *shown = file;
    return read_disk_file(file, data, size);
}

// The game's copy of a file, or null when it has none. A copy that is there
// but cannot be read is reported and not replaced by the disk's.
unsigned char *from_game(const char *fileName, int *size)
{
    std::string path;
    if (size != nullptr) *size = 0;
    if (!archive_path(fileName, path)) return nullptr;
    unsigned char *data = nullptr;
    int length = 0;
    const Found found = read_game_file(path, data, length);
    if (found == Found::Unreadable) TraceLog(LOG_WARNING, "FILEIO: [%s] %s %s", fileName, unreadable(), game_files());
    if (size != nullptr) *size = length;
    return data;
}

bool in_game(const char *fileName)
{
    std::string path;
    if (!archive_path(fileName, path) || path.back() == '/') return false;
    if (archive != nullptr) return unzLocateFile(archive, path.c_str(), 1) == UNZ_OK;
    return !folder_file(path).empty();
}

// raylib's loaders: the game's files first, then raylib's own disk loader (the
// callback is taken away for the one call, so raylib reads and logs as ever).
unsigned char *load_file_data(const char *fileName, int *dataSize);
char *load_file_text(const char *fileName);

// A FIFO, device or folder is refused before raylib's loader opens it: a FIFO
// would hold the game until something writes to it.
bool refuse_irregular(const char *fileName)
{
    if (!GuiIsIrregularFile(fileName)) return false;
    TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open file: not a regular file", fileName);
    return true;
}

unsigned char *load_file_data(const char *fileName, int *dataSize)
{
    if (in_game(fileName)) return from_game(fileName, dataSize);
    if (refuse_irregular(fileName)) {
        if (dataSize != nullptr) *dataSize = 0;
        return nullptr;
    }
    SetLoadFileDataCallback(nullptr);
    unsigned char *data = LoadFileData(fileName, dataSize);
    SetLoadFileDataCallback(load_file_data);
    return data;
}

char *load_file_text(const char *fileName)
{
    if (in_game(fileName)) return reinterpret_cast<char *>(from_game(fileName, nullptr));
    if (refuse_irregular(fileName)) return nullptr;
    SetLoadFileTextCallback(nullptr);
    char *text = LoadFileText(fileName);
    SetLoadFileTextCallback(load_file_text);
    return text;
}

// ------------------------------------------------------------ require

// Loads a chunk of the game under the name it is shown by: its path inside
// the archive, so that error lines and tracebacks name it as they would in
// the game's folder, or its name on the disk for a game run from its folder.
int load_game_chunk(lua_State *L, const std::string &shown, unsigned char *data, int size)
{
    const std::string chunkName = "@" + shown;
    const int status = luaL_loadbuffer(L, reinterpret_cast<const char *>(data), static_cast<size_t>(size),
                                       chunkName.c_str());
    std::free(data);
    return status;
}

// package.loaders[2]: module "a.b" is a/b.lua or a/b/init.lua of the game.
int game_searcher(lua_State *L)
{
    const char *name = luaL_checkstring(L, 1);
    std::string base(name);
    for (char &c : base)
        if (c == '.') c = '/';
    for (const char *suffix : {".lua", "/init.lua"}) {
        const std::string path = base + suffix;
        unsigned char *data = nullptr;
        int size = 0;
        std::string shown;
        const Found found = read_game_file(path, data, size, &shown);
        if (found == Found::No) continue;
        if (found == Found::Unreadable)
            return luaL_error(L, "error loading module '%s': %s %s %s", name, shown.c_str(), unreadable(),
                              game_files());
        if (load_game_chunk(L, shown, data, size) != 0)
            return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", name, shown.c_str(),
                              lua_tostring(L, -1));
        return 1;
    }
    lua_pushfstring(L, "\n\tno file '%s.lua' in %s\n\tno file '%s/init.lua' in %s", base.c_str(), game_files(),
                    base.c_str(), game_files());
    return 1;
}

// `require` finds what the game holds and nothing else: the game searcher
// right after the preload searcher, and no search path for the others, so
// that neither the current folder nor LUA_PATH or LUA_CPATH can put a module
// of their own in the game's way (dravel's own modules are in the game: the
// packer adds them, and a folder's game reads them from dravel's module folder).
void install_searcher(lua_State *L)
{
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    lua_getfield(L, -1, "loaders");
    for (int i = static_cast<int>(lua_objlen(L, -1)); i >= 2; i--) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, game_searcher);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 2);
}

// Every entry of the central directory is where the one before says it ends.
bool directory_whole()
{
    int step = unzGoToFirstFile(archive);
    while (step == UNZ_OK) step = unzGoToNextFile(archive);
    return step == UNZ_END_OF_LIST_OF_FILE;
}

// The folder part of `path` ("" for none), with '/' between words: where
// the files that scripts name through arg[0] are.
std::string folder_of(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string folder = slash == std::string_view::npos ? "" : std::string(path.substr(0, slash));
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

// Serves the game's files from now on and loads its main.lua (`shown` as it
// is named in messages); the status and stack as luaL_loadfile leaves them.
int start_game(lua_State *L, const char *shown)
{
    unsigned char *data = nullptr;
    int size = 0;
    std::string mainName;
    switch (read_game_file(kMain, data, size, &mainName)) {
    case Found::No:
        lua_pushfstring(L, "%s: %s has no %s", shown, game_files(), kMain);
        return LUA_ERRFILE;
    case Found::Unreadable:
        lua_pushfstring(L, "%s: %s %s %s", shown, kMain, unreadable(), game_files());
        return LUA_ERRFILE;
    case Found::Yes: break;
    }
    install_searcher(L);
    SetLoadFileDataCallback(load_file_data);
    SetLoadFileTextCallback(load_file_text);
    GuiSetFileReader(from_game);
    return load_game_chunk(L, mainName, data, size);
}

} // namespace

bool game_archive_present()
{
    Self self = open_self();
    bool present = false;
    if (self.size > 0) {
        const std::uint64_t end = image_end(self);
        present = end != 0 && end < self.size;           // 0: not an image this program knows
    }
    close_self(self);
    return present;
}

int game_archive_load_main(lua_State *L, const char *program)
{
    programFolder = folder_of(program);
    archive = open_archive();
    if (archive == nullptr || !directory_whole()) {
        lua_pushfstring(L, "%s: the game archive appended to this program is damaged or incomplete", program);
        return LUA_ERRFILE;
    }
    return start_game(L, program);
}

bool game_folder_given(const char *path)
{
    struct stat info {};
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

void game_folder_trim(char *path)
{
    std::size_t n = std::strlen(path);
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    // a drive's root keeps its separator: "C:" alone is that drive's current folder
    const std::size_t keep = n >= 3 && path[1] == ':' && separator(path[2]) ? 3 : 1;
    while (n > keep && separator(path[n - 1])) path[--n] = '\0';
}

int game_folder_load_main(lua_State *L, const char *folder, const char *modules)
{
    const std::string_view named(folder);
    gameFolder = named;
    programFolder = folder_of(named);
    moduleFolder = modules;
    return start_game(L, folder);
}

#ifdef DRAVEL_ARCHIVE_FUZZ
void game_archive_unmount()
{
    SetLoadFileDataCallback(nullptr);
    SetLoadFileTextCallback(nullptr);
    GuiSetFileReader(nullptr);
    if (archive != nullptr) unzClose(archive);
    archive = nullptr;
}
#endif
