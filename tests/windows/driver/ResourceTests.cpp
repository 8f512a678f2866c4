// What vantrel.exe carries, read back the way the app and the system read it.
#include <windows.h>

#include <cstring>
#include <vector>

#include "Checks.h"
#include "TestSupport.h"

namespace {

#pragma pack(push, 2)
// Two-byte packing matches the resource layout: an entry takes 14 bytes, and the entries of
// IconGroup start at offset 6, right after three WORDs. With default alignment they would start at
// offset 8 and every field would be read from the wrong place.
struct IconGroupEntry
{
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id;
};
struct IconGroup
{
    WORD reserved;
    WORD type;
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

// Looks a string up in the block for language 0409 and code page 04E4, the same pair
// versionResource checks in the translation table. A missing or zero-length value comes back as
// "(none)", which shows up in a failed comparison instead of stopping the test.
std::string versionString(const std::vector<BYTE>& info, const wchar_t* name)
{
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904E4\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
        return "(none)";
    return narrow(static_cast<const wchar_t*>(value));
}

void versionResource(Checks& checks, const std::wstring& exe)
{
    DWORD handle = 0;
    // The size is 0 when there is no version resource. The vector is then empty, and the && below
    // skips the second call.
    std::vector<BYTE> info(GetFileVersionInfoSizeW(exe.c_str(), &handle));
    checks.check(!info.empty() &&
                     GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()),
                 "version resource present");
    if (info.empty())
        return;

    struct Row
    {
        const wchar_t* name;
        const char* expected;
    };
    const Row rows[] = {
        {L"ProductVersion", "2.0.8+16"}, {L"FileVersion", "2.0.8+16"},    {L"ProductName", "vantrel"},
        {L"InternalName", "vantrel"},    {L"FileDescription", "vantrel"}, {L"OriginalFilename", "vantrel.exe"},
    };
    for (const Row& row : rows)
        checks.equal(versionString(info, row.name), row.expected, "string " + narrow(row.name));
    for (const wchar_t* name : {L"CompanyName", L"LegalCopyright"})
        checks.check(versionString(info, name) != "(none)", "string " + narrow(name) + " present");

    void* value = nullptr;
    UINT length = 0;
    // For this block the length counts bytes, so 4 is one pair of WORDs: language first, then code
    // page.
    if (VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length) && length >= 4) {
        const WORD* translation = static_cast<const WORD*>(value);
        checks.check(translation[0] == 0x0409 && translation[1] == 0x04E4, "translation 0409 / 04E4");
    } else {
        checks.check(false, "translation present");
    }

    if (VerQueryValueW(info.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        const auto text = [](DWORD ms, DWORD ls) {
            return std::to_string(HIWORD(ms)) + "." + std::to_string(LOWORD(ms)) + "." +
                   std::to_string(HIWORD(ls)) + "." + std::to_string(LOWORD(ls));
        };
        checks.equal(text(fixed->dwFileVersionMS, fixed->dwFileVersionLS), "2.0.8.16", "fixed file version");
        checks.equal(text(fixed->dwProductVersionMS, fixed->dwProductVersionLS), "2.0.8.16",
                     "fixed product version");
    } else {
        checks.check(false, "fixed version present");
    }
}

// The returned pointer refers to the mapped module, so it must not be used after FreeLibrary. When
// the resource is not found the result is null and size keeps its earlier value, so callers test
// the pointer before the size.
const BYTE* resource(HMODULE module, LPCWSTR name, LPCWSTR type, DWORD* size)
{
    HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr)
        return nullptr;
    *size = SizeofResource(module, found);
    return static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
}

void iconAndManifest(Checks& checks, const std::wstring& exe)
{
    // Opened as data: the resources can be read, but no code of the executable runs.
    HMODULE module =
        LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    checks.check(module != nullptr, "executable opens as a resource file");
    if (module == nullptr)
        return;

    DWORD size = 0;
    const auto* group =
        reinterpret_cast<const IconGroup*>(resource(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON, &size));
    checks.check(group != nullptr && group->count == 1, "icon group 101 with one image");
    // IconGroup declares a single entry, so entries[0] is read only once the count is known to be
    // 1.
    if (group != nullptr && group->count == 1) {
        const IconGroupEntry& entry = group->entries[0];
        checks.check(entry.width == 48 && entry.height == 48 && entry.bitCount == 32,
                     "48 x 48, 32 bits per pixel");
        // The group only describes the image; the entry's id names the RT_ICON resource that holds
        // the bytes. The size is tested before memcmp so that the eight signature bytes are there
        // to compare.
        const BYTE* image = resource(module, MAKEINTRESOURCEW(entry.id), RT_ICON, &size);
        checks.check(image != nullptr && size > 8 && std::memcmp(image, "\x89PNG\r\n\x1a\n", 8) == 0,
                     "stored as PNG");
    }

    const BYTE* manifest = resource(module, MAKEINTRESOURCEW(1), RT_MANIFEST, &size);
    // Built with an explicit size, since resource data need not end in a terminator.
    const std::string text = manifest != nullptr ? std::string(reinterpret_cast<const char*>(manifest), size) : "";
    for (const char* part : {"level=\"asInvoker\"", "uiAccess=\"false\"", ">PerMonitorV2<",
                             "Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\""})
        checks.check(text.find(part) != std::string::npos, std::string("manifest holds ") + part);
    FreeLibrary(module);
}

void exportedPlugin(Checks& checks, const std::wstring& exe)
{
    // GetProcAddress needs the file mapped as an image, which the data-file flags used for the
    // icon do not give. This flag maps it that way without loading its imports or running its
    // entry point.
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    const bool exported = module != nullptr && GetProcAddress(module, "CloudCorePluginRegisterWithRegistrar");
    checks.check(exported, "the executable exports the cloud-services core registration");
    if (module != nullptr)
        FreeLibrary(module);
}

} // namespace

void runResourceTests(Checks& checks)
{
    // The executable is expected in the same folder as the test program.
    const std::wstring exe = driverFolder() + L"\\vantrel.exe";
    versionResource(checks, exe);
    iconAndManifest(checks, exe);
    exportedPlugin(checks, exe);
}
