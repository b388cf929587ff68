// hxendpoint.exe: shows and changes the shared test endpoint from the command line.
// Output is UTF-8, one "key=value" line per field; see README.md.
#include "FakeObjects.h"
#include "SharedEndpoint.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

using namespace hx::endpoint;

namespace {

// Converts the line and its newline to UTF-8 in two passes: the first call with no buffer returns
// the byte count, and the second fills a string of exactly that size. The bytes then go straight
// to the standard output handle with WriteFile, one write per line.
void Print(const std::wstring& line) {
    const std::wstring text = line + L"\n";
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), bytes,
                        nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), bytes, &written, nullptr);
}

// The roles as the system numbers them.
const wchar_t* const kRoleNames[kRoles] = {L"console", L"multimedia", L"communications"};

// Nine significant digits are enough to tell any two floats apart, so a level read back matches
// the stored value; 0.5 prints as "0.5".
std::wstring Number(double value) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%.9g", value);
    return text;
}

std::wstring Field(const wchar_t* key, const std::wstring& value) {
    return key + (L"=" + value);
}

// Role 0 prints as plain "default" and the other roles as "default-multimedia" and
// "default-communications", in the order of kRoleNames.
void Show(const EndpointState& state) {
    Print(Field(L"devices", std::to_wstring(state.DeviceCount)));
    Print(Field(L"default", std::to_wstring(state.DefaultIndex[0])));
    for (std::uint32_t role = 1; role < kRoles; ++role) {
        Print(Field((L"default-" + std::wstring(kRoleNames[role])).c_str(),
                    std::to_wstring(state.DefaultIndex[role])));
    }
    Print(Field(L"removed", std::to_wstring(state.RemovedCount)));
    Print(Field(L"fail-enumerator", std::to_wstring(state.FailEnumerator)));
    Print(Field(L"fail-activate", std::to_wstring(state.FailActivate)));
    Print(Field(L"level-writes", std::to_wstring(state.LevelWrites)));
    Print(Field(L"mute-writes", std::to_wstring(state.MuteWrites)));
    Print(Field(L"last-level", Number(state.LastLevel)));
    Print(Field(L"last-mute", std::to_wstring(state.LastMute)));
    Print(Field(L"generation", std::to_wstring(state.Generation)));
    Print(Field(L"looks", std::to_wstring(state.Looks)));
    // Devices hidden by "remove" stay listed. For example, with DeviceCount 0 and RemovedCount 3,
    // listed is max(0, min(3, 8)) = 3, so their names and levels still show.
    const std::uint32_t listed =
        std::max(PresentCount(state), std::min(state.RemovedCount, kMaxDevices));
    for (std::uint32_t i = 0; i < listed; ++i) {
        const std::wstring prefix = L"device." + std::to_wstring(i) + L".";
        const DeviceState& device = state.Devices[i];
        Print(prefix + L"id=" + DeviceId(i));
        Print(prefix + L"name=" + reinterpret_cast<const wchar_t*>(device.Name));
        Print(prefix + L"level=" + Number(device.Level));
        Print(prefix + L"mute=" + std::to_wstring(device.Mute));
    }
}

// Rejects empty text, trailing characters and any value at or above limit. With limit 2, "1" gives
// 1, while "2" and "1x" give nothing.
std::optional<std::uint32_t> ParseIndex(const wchar_t* text, std::uint32_t limit) {
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(text, &end, 10);
    if (*text == L'\0' || *end != L'\0' || value >= limit) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<float> ParseLevel(const wchar_t* text) {
    wchar_t* end = nullptr;
    const float value = std::wcstof(text, &end);
    // The negated range test also rejects NaN, because every comparison with NaN is false.
    if (*text == L'\0' || *end != L'\0' || !(value >= 0.0f && value <= 1.0f)) {
        return std::nullopt;
    }
    return value;
}

// Matching is exact and case-sensitive, and the position in kRoleNames is the role number stored
// in DefaultIndex.
std::optional<std::uint32_t> ParseRole(const wchar_t* text) {
    for (std::uint32_t role = 0; role < kRoles; ++role) {
        if (std::wcscmp(text, kRoleNames[role]) == 0) {
            return role;
        }
    }
    return std::nullopt;
}

std::optional<bool> ParseSwitch(const wchar_t* text) {
    if (std::wcscmp(text, L"on") == 0) {
        return true;
    }
    if (std::wcscmp(text, L"off") == 0) {
        return false;
    }
    return std::nullopt;
}

// A device argument defaults to the current default device.
std::optional<std::uint32_t> Device(const std::vector<std::wstring>& args, std::size_t at,
                                    const EndpointState& state) {
    // With no argument at position at, the console role's default is used. When no device is
    // present, DefaultDevice gives -1 and the command fails.
    if (args.size() <= at) {
        const int index = DefaultDevice(state);
        return index < 0 ? std::nullopt : std::optional<std::uint32_t>(index);
    }
    // An explicit index must lie below PresentCount, so devices hidden by "remove" cannot be
    // targeted.
    return ParseIndex(args[at].c_str(), PresentCount(state));
}

// Applies one command; false when it is malformed or names no present device.
bool Apply(EndpointState& state, const std::vector<std::wstring>& args) {
    // args is never empty here, because wmain handles an empty command line as "show" before
    // calling Apply.
    const std::wstring& command = args[0];
    const std::size_t n = args.size();
    // n includes the command word. "level 0.3" sets the default device, and "level 0.3 1" sets
    // device 1.
    if (command == L"level" && (n == 2 || n == 3)) {
        const auto level = ParseLevel(args[1].c_str());
        const auto device = Device(args, 2, state);
        if (!level || !device) {
            return false;
        }
        state.Devices[*device].Level = *level;
    } else if (command == L"mute" && (n == 2 || n == 3)) {
        const auto mute = ParseSwitch(args[1].c_str());
        const auto device = Device(args, 2, state);
        if (!mute || !device) {
            return false;
        }
        state.Devices[*device].Mute = *mute ? 1 : 0;
    } else if (command == L"devices" && n >= 2 && n - 1 <= kMaxDevices) {
        state.DeviceCount = static_cast<std::uint32_t>(n - 1);
        // Clearing RemovedCount keeps a later "restore" from bringing back a count that no longer
        // matches these names.
        state.RemovedCount = 0;
        for (std::size_t i = 1; i < n; ++i) {
            SetDeviceName(state.Devices[i - 1],
                          std::u16string_view(reinterpret_cast<const char16_t*>(args[i].c_str())));
        }
        // Defaults that point past the new list fall back to device 0, so DefaultDevice still
        // finds a device.
        for (std::uint32_t& index : state.DefaultIndex) {
            if (index >= state.DeviceCount) {
                index = 0;
            }
        }
    } else if (command == L"add" && n == 2) {
        if (PresentCount(state) >= kMaxDevices) {
            return false;
        }
        // The new device goes right after the present ones. After a "remove" that is index 0, and
        // the removed devices are dropped.
        DeviceState& added = state.Devices[PresentCount(state)];
        SetDeviceName(added,
                      std::u16string_view(reinterpret_cast<const char16_t*>(args[1].c_str())));
        added.Level = kDefaultLevel;
        added.Mute = 0;
        state.DeviceCount = PresentCount(state) + 1;
        state.RemovedCount = 0;
    } else if (command == L"invalidate" && n == 1) {
        ++state.Generation;
    } else if (command == L"name" && n == 3) {
        const auto device = Device(args, 1, state);
        if (!device) {
            return false;
        }
        SetDeviceName(state.Devices[*device],
                      std::u16string_view(reinterpret_cast<const char16_t*>(args[2].c_str())));
    } else if (command == L"default" && (n == 2 || n == 3)) {
        const auto device = Device(args, 1, state);
        // A role is parsed only when given. Without one, SetDefaultDevice moves every role to the
        // device.
        const auto role = n == 3 ? ParseRole(args[2].c_str()) : std::nullopt;
        if (!device || (n == 3 && !role)) {
            return false;
        }
        if (role) {
            state.DefaultIndex[*role] = *device;
        } else {
            SetDefaultDevice(state, *device);
        }
    } else if (command == L"remove" && n == 1) {
        // The guard keeps a second "remove" from overwriting RemovedCount with 0, which would lose
        // the count that "restore" needs.
        if (state.DeviceCount != 0) {
            state.RemovedCount = state.DeviceCount;
            state.DeviceCount = 0;
        }
    } else if (command == L"restore" && n == 1) {
        // Restore acts only when nothing is present, so it cannot shrink a live list. If no
        // "remove" came before, RemovedCount is 0 and the count stays 0.
        if (state.DeviceCount == 0) {
            state.DeviceCount = state.RemovedCount;
            state.RemovedCount = 0;
        }
    } else if ((command == L"fail-enumerator" || command == L"fail-activate") && n == 2) {
        const auto fail = ParseSwitch(args[1].c_str());
        if (!fail) {
            return false;
        }
        (command == L"fail-enumerator" ? state.FailEnumerator : state.FailActivate) = *fail;
    } else if (command == L"reset-counters" && n == 1) {
        // The -1 values mark "no write received", the same values ResetEndpointState sets.
        state.LevelWrites = 0;
        state.MuteWrites = 0;
        state.LastLevel = -1.0f;
        state.LastMute = -1;
    } else if (command == L"reset" && n == 1) {
        ResetEndpointState(state);
    } else {
        return false;
    }
    return true;
}

} // namespace

// Exit codes are 0 on success, 1 when the shared state cannot be opened, and 2 for a rejected
// command.
int wmain(int argc, wchar_t** argv) {
    // argv[0], the program's own path, is left out, so args[0] is the command.
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    const std::shared_ptr<TEndpointStore> store = OpenSharedEndpoint();
    if (!store) {
        std::fwprintf(stderr, L"hxendpoint: cannot map %ls\n", SharedStatePath().c_str());
        return 1;
    }
    // "show" with extra arguments is not taken here. It falls through to Apply, which rejects it
    // as a bad command.
    if (args.empty() || (args[0] == L"show" && args.size() == 1)) {
        Show(store->Snapshot());
        return 0;
    }
    // Apply runs inside Access, which holds the store's lock. Its result becomes Access's result,
    // so a malformed command yields false.
    if (!store->Access([&args](EndpointState& state) { return Apply(state, args); })) {
        std::fwprintf(stderr, L"hxendpoint: bad command; see README.md\n");
        return 2;
    }
    return 0;
}
