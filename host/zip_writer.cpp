// zip_writer.cpp: the Lua module `dravel.zipwriter`, minizip's zip writer as
// dravel-fuse needs it, on Linux and Windows alike:
//
//   local zipwriter = require "dravel.zipwriter"
//   zipwriter.files(folder [, except])   -> the folder's regular files, as archive names, or nil, message
//   local zip = zipwriter.open(path, "create" | "append")  -> a writer, or nil, message
//   zip:add(name, bytes [, mtime])        -> true, or nil, message
//   zip:close()                           -> true, or nil, message
//
// Archive names are relative, with forward slashes, in UTF-8 (so flagged):
// a name that could land outside the folder it is unpacked into is refused.
// "append" writes the archive after the bytes the file already holds, with
// offsets counted from the start of the file, so that the result is an
// ordinary zip to any zip tool. Paths are UTF-8 on both platforms (Windows
// opens them by their wide-character names).

#include "zip_writer.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <minizip/zip.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOGDI
#define NOUSER
#include <windows.h>
#include <minizip/iowin32.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char *kWriter = "dravel.zipwriter.writer";
constexpr unsigned kUtf8Names = 1u << 11;               // general purpose flag: names are UTF-8
// Made on a Unix-like system: zip tools then take the names as they are
// (for entries made on DOS some convert the names from its code page), and
// the files unpack readable by everyone (-rw-r--r--).
constexpr uLong kMadeByUnix = (3u << 8) | 30;
constexpr uLong kRegularFileMode = 0100644ul << 16;
constexpr std::size_t kMaxName = 0xFFFF;                // the name's length field is 16 bits
constexpr std::size_t kChunk = std::size_t(1) << 30;    // zipWriteInFileInZip takes an unsigned length

struct Writer {
    zipFile zip;
};

// Paths as Lua holds them: UTF-8 on Windows (converted to its wide names),
// the file system's own bytes on Linux.
fs::path from_utf8(std::string_view text)
{
#ifdef _WIN32
    return fs::path(std::u8string(text.begin(), text.end()));
#else
    return fs::path(std::string(text));
#endif
}

std::string to_utf8(const fs::path &path)
{
#ifdef _WIN32
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
#else
    return path.generic_string();
#endif
}

int fail(lua_State *L, const std::string &message)
{
    lua_pushnil(L);
    lua_pushlstring(L, message.data(), message.size());
    return 2;
}

// A name unpacks inside the folder: relative, no backslash, no drive, no
// empty, "." or ".." word, no NUL.
bool safe_name(std::string_view name)
{
    if (name.empty() || name.size() > kMaxName || name.front() == '/' || name.back() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    if (name.size() > 1 && name[1] == ':') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        const std::string_view word = name.substr(start, slash - start);
        if (word.empty() || word == "." || word == "..") return false;
        start = slash + 1;
    }
    return true;
}

// Every regular file under `folder` (through links, as their targets) but the
// file `except` names, as sorted archive names; false with a message instead.
// Never throws: a name that cannot be converted is an error like any other.
bool walk(std::string_view folderText, const std::string_view *exceptText, std::vector<std::string> &names,
          std::string &message) noexcept
{
    try {
        const fs::path folder = from_utf8(folderText);
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            message = std::string(folderText) + " is not a folder";
            return false;
        }
        fs::path except;
        bool hasExcept = false;
        if (exceptText != nullptr) {
            except = from_utf8(*exceptText);
            hasExcept = fs::exists(except, error);
        }
        fs::recursive_directory_iterator files(folder, fs::directory_options::follow_directory_symlink, error);
        for (; !error && files != fs::recursive_directory_iterator(); files.increment(error)) {
            const fs::directory_entry &entry = *files;
            std::error_code kind;
            if (!entry.is_regular_file(kind)) continue;     // folders are walked; other kinds are not files to pack
            if (hasExcept && fs::equivalent(entry.path(), except, kind)) continue;
            const fs::path relative = entry.path().lexically_relative(folder);
            if (relative.empty()) {
                message = "cannot name " + to_utf8(entry.path()) + " inside " + std::string(folderText);
                return false;
            }
            names.push_back(to_utf8(relative));
        }
        if (error) {
            message = "cannot read the folder " + std::string(folderText) + ": " + error.message();
            return false;
        }
        std::sort(names.begin(), names.end());
        return true;
    } catch (const std::exception &e) {
        message = "cannot read the folder " + std::string(folderText) + ": " + e.what();
        return false;
    }
}

// zipwriter.files(folder [, except]): the folder's files as archive names.
int list_files(lua_State *L)
{
    std::size_t length = 0;
    const char *folder = luaL_checklstring(L, 1, &length);
    std::string_view except;
    const bool hasExcept = !lua_isnoneornil(L, 2);
    if (hasExcept) {
        std::size_t exceptLength = 0;
        const char *text = luaL_checklstring(L, 2, &exceptLength);
        except = {text, exceptLength};
    }
    std::vector<std::string> names;
    std::string message;
    if (!walk({folder, length}, hasExcept ? &except : nullptr, names, message)) return fail(L, message);
    lua_createtable(L, static_cast<int>(names.size()), 0);
    for (std::size_t i = 0; i < names.size(); i++) {
        lua_pushlstring(L, names[i].data(), names[i].size());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

// zipwriter.open(path, mode): a writer of a new file, or of an archive after the file's bytes.
int open_writer(lua_State *L)
{
    std::size_t length = 0;
    const char *path = luaL_checklstring(L, 1, &length);
    const char *mode = luaL_optstring(L, 2, "create");
    int append;
    if (std::strcmp(mode, "create") == 0) append = APPEND_STATUS_CREATE;
    else if (std::strcmp(mode, "append") == 0) append = APPEND_STATUS_CREATEAFTER;
    else return luaL_argerror(L, 2, "\"create\" or \"append\"");
    auto *writer = static_cast<Writer *>(lua_newuserdata(L, sizeof(Writer)));
    writer->zip = nullptr;
    luaL_getmetatable(L, kWriter);
    lua_setmetatable(L, -2);
#ifdef _WIN32
    std::wstring wide;
    try {
        wide = from_utf8({path, length}).wstring();
    } catch (const std::exception &) {
        return fail(L, std::string("not a UTF-8 path: ") + path);
    }
    zlib_filefunc64_def io;
    fill_win32_filefunc64W(&io);
    writer->zip = zipOpen2_64(wide.c_str(), append, nullptr, &io);
#else
    writer->zip = zipOpen64(path, append);
#endif
    if (writer->zip == nullptr) return fail(L, std::string("cannot write the archive ") + path);
    return 1;
}

Writer *check_open(lua_State *L)
{
    auto *writer = static_cast<Writer *>(luaL_checkudata(L, 1, kWriter));
    if (writer->zip == nullptr) luaL_error(L, "the archive is closed");
    return writer;
}

// The local time of `when` as the archive's date (which cannot tell years before 1980).
tm_zip zip_date(std::time_t when)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    tm_zip date{};
    if (local.tm_year < 80) return tm_zip{0, 0, 0, 1, 0, 1980};
    date.tm_sec = static_cast<uInt>(local.tm_sec);
    date.tm_min = static_cast<uInt>(local.tm_min);
    date.tm_hour = static_cast<uInt>(local.tm_hour);
    date.tm_mday = static_cast<uInt>(local.tm_mday);
    date.tm_mon = static_cast<uInt>(local.tm_mon);
    date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return date;
}

// zip:add(name, bytes [, mtime]): one file, deflated.
int add_file(lua_State *L)
{
    Writer *writer = check_open(L);
    std::size_t nameLength = 0, size = 0;
    const char *name = luaL_checklstring(L, 2, &nameLength);
    const char *data = luaL_checklstring(L, 3, &size);
    const std::time_t when = lua_isnoneornil(L, 4) ? std::time(nullptr) : static_cast<std::time_t>(luaL_checknumber(L, 4));
    if (!safe_name({name, nameLength})) return fail(L, std::string("not a relative archive name: ") + name);
    zip_fileinfo info{};
    info.tmz_date = zip_date(when);
    info.external_fa = kRegularFileMode;
    if (zipOpenNewFileInZip4_64(writer->zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                kMadeByUnix, kUtf8Names, size >= 0xFFFFFFFFu) != ZIP_OK)
        return fail(L, std::string("cannot add ") + name + " to the archive");
    bool written = true;
    for (std::size_t done = 0; written && done < size; done += kChunk) {
        const std::size_t piece = std::min(kChunk, size - done);
        written = zipWriteInFileInZip(writer->zip, data + done, static_cast<unsigned>(piece)) == ZIP_OK;
    }
    if (zipCloseFileInZip(writer->zip) != ZIP_OK) written = false;
    if (!written) return fail(L, std::string("cannot write ") + name + " into the archive");
    lua_pushboolean(L, 1);
    return 1;
}

// zip:close(): writes the central directory.
int close_writer(lua_State *L)
{
    Writer *writer = check_open(L);
    const int status = zipClose(writer->zip, nullptr);
    writer->zip = nullptr;
    if (status != ZIP_OK) return fail(L, "cannot finish the archive");
    lua_pushboolean(L, 1);
    return 1;
}

// A writer dropped without close still closes its file.
int collect(lua_State *L)
{
    auto *writer = static_cast<Writer *>(luaL_checkudata(L, 1, kWriter));
    if (writer->zip != nullptr) zipClose(writer->zip, nullptr);
    writer->zip = nullptr;
    return 0;
}

int open_module(lua_State *L)
{
    if (luaL_newmetatable(L, kWriter)) {
        static const luaL_Reg methods[] = {{"add", add_file}, {"close", close_writer}, {nullptr, nullptr}};
        lua_newtable(L);
        luaL_register(L, nullptr, methods);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, collect);
        lua_setfield(L, -2, "__gc");
    }
    lua_pop(L, 1);
    static const luaL_Reg functions[] = {{"files", list_files}, {"open", open_writer}, {nullptr, nullptr}};
    lua_newtable(L);
    luaL_register(L, nullptr, functions);
    return 1;
}

} // namespace

void zip_writer_register(lua_State *L)
{
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, open_module);
    lua_setfield(L, -2, "dravel.zipwriter");
    lua_pop(L, 2);
}
