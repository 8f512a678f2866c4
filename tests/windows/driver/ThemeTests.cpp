// The title bar follows "AppsUseLightTheme" in the (wine) registry; DwmSetWindowAttribute is recorded.
#include <windows.h>

#include <optional>

#include "Checks.h"
#include "RecordingSystemCalls.h"
#include "Win32Window.h"

namespace {

constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kValue[] = L"AppsUseLightTheme";

// The number is used only when the kind is Dword.
struct Setting
{
    enum Kind { Missing, Dword, Text } kind;
    DWORD number;
};

void store(const Setting& setting)
{
    // Deleting first makes Missing need no further step and keeps the type and data of an earlier
    // row from lingering.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
    if (setting.kind == Setting::Dword)
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &setting.number, sizeof(setting.number));
    else if (setting.kind == Setting::Text)
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_SZ, L"0", sizeof(L"0"));
}

// "dark", "light" or "untouched" from what the window asked of DWM.
std::string outcome(size_t from)
{
    const auto& calls = recordedCalls().attributes;
    // The record grows across rows, so from is the number of attribute calls made before the step
    // under test.
    if (calls.size() == from)
        return "untouched";
    // More than one call gives a text such as "2 calls", which matches no expected outcome and
    // names the problem in the failure.
    if (calls.size() != from + 1)
        return std::to_string(calls.size() - from) + " calls";
    const auto& call = calls.back();
    if (call.attribute != 20 || call.size != 4)
        return "attribute " + std::to_string(call.attribute) + " size " + std::to_string(call.size);
    return call.value ? "dark" : "light";
}

} // namespace

void runThemeTests(Checks& checks)
{
    // Has to come before the first Create, or the window's attribute call would not be recorded.
    installRecordingSystemCalls();

    struct Row
    {
        const char* name;
        Setting setting;
        const char* expected;
    };
    // 0 means dark and the other numbers tried mean light; a missing value or one of another type
    // must lead to no call at all.
    const Row rows[] = {
        {"0", {Setting::Dword, 0}, "dark"},
        {"1", {Setting::Dword, 1}, "light"},
        {"2", {Setting::Dword, 2}, "light"},
        {"missing", {Setting::Missing, 0}, "untouched"},
        {"not a DWORD", {Setting::Text, 0}, "untouched"},
    };
    for (const Row& row : rows) {
        store(row.setting);
        const size_t before = recordedCalls().attributes.size();
        Win32Window window;
        window.Create(L"theme", {10, 10}, {400, 300});
        checks.equal(outcome(before), row.expected, std::string("AppsUseLightTheme ") + row.name + " at creation");
        // The untouched rows add no entry, so the last one would belong to an earlier row or not
        // exist.
        if (!recordedCalls().attributes.empty() && recordedCalls().attributes.size() > before)
            checks.check(recordedCalls().attributes.back().window == window.WindowHandle(), "for the new window");
    }

    // A theme change while the window is open reaches the title bar through the colorization message.
    store({Setting::Dword, 1});
    Win32Window window;
    window.Create(L"theme", {10, 10}, {400, 300});
    store({Setting::Dword, 0});
    // Taken after creation, so the light call made by Create is not counted and only the answer to
    // the message is judged.
    const size_t before = recordedCalls().attributes.size();
    SendMessageW(window.WindowHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    checks.equal(outcome(before), "dark", "switch to dark while open");

    // Removes the value so that it does not outlive the test in the registry.
    store({Setting::Missing, 0});
}
