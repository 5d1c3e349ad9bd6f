// windowed.cpp: what the Windows program does differently when its image
// says it runs in the GUI subsystem (dravel-fuse --windowed sets the field
// in the game's copy of this program).

#include "windowed.h"

#include <string>

#include <windows.h>

namespace {

// The subsystem field of this program's own image, as Windows loaded it.
bool gui_subsystem()
{
    const auto *base = reinterpret_cast<const unsigned char *>(GetModuleHandleW(nullptr));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(base + dos->e_lfanew);
    return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}

std::wstring wide(const char *text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 0) return L"";
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), length);
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}

// The box's title: the program's file name without its folder and ".exe".
std::wstring program_name()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length < MAX_PATH ? length : 0);
    const std::size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0) name.resize(name.size() - 4);
    return name.empty() ? L"dravel" : name;
}

} // namespace

void windowed_report(const char *message)
{
    if (!gui_subsystem()) return;
    const std::wstring text = L"[ERROR] dravel: " + wide(message);
    MessageBoxW(nullptr, text.c_str(), program_name().c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
