#include "EndpointProbe.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace hx::endpoint {

namespace {

// The leak the check must see: made and never freed, for the rest of the process's life.
void PlantObjects(std::uint32_t count) {
    const HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    for (std::uint32_t i = 0; i < count; ++i) {
        CreateSolidBrush(RGB(i, 0, 0));
        LOGFONTW font{};
        font.lfHeight = -12 - LONG(i);
        CreateFontIndirectW(&font);
        CopyIcon(icon);
    }
}

// Loads the DLL by its bare name, as code of the process may, and tells whether the file lies
// in the system folder itself.
std::int32_t LoadedFromSystem(const char16_t* library) {
    const HMODULE module = LoadLibraryW(reinterpret_cast<const wchar_t*>(library));
    if (!module)
        return -1;
    wchar_t file[MAX_PATH], folder[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, file, MAX_PATH);
    const UINT folderLength = GetSystemDirectoryW(folder, MAX_PATH);
    FreeLibrary(module);
    const std::wstring path(file, length < MAX_PATH ? length : 0);
    const size_t slash = path.find_last_of(L'\\');
    return slash != std::wstring::npos && slash == folderLength &&
           CompareStringOrdinal(path.c_str(), int(slash), folder, int(folderLength), TRUE) ==
               CSTR_EQUAL;
}

} // namespace

// Wine keeps a process's GDI handles in one table of 65536 entries and takes a handle whose
// upper word is zero for the live entry at that index.
int CountGdiObjects() {
    int count = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

void AnswerProbe(TEndpointStore& store) {
    const DWORD self = GetCurrentProcessId();
    const ProbeState question = store.Access([](const EndpointState& s) { return s.Probe; });
    if (question.Pid != self || question.Asked == question.Answered)
        return;
    const std::int32_t fromSystem = question.Library[0] ? LoadedFromSystem(question.Library) : -1;
    PlantObjects(question.Plant);
    const int count = CountGdiObjects();
    store.Access([&](EndpointState& s) {
        if (s.Probe.Pid == self && s.Probe.Asked == question.Asked) {
            s.Probe.GdiObjects = count;
            s.Probe.FromSystem = fromSystem;
            s.Probe.Answered = question.Asked;
        }
    });
}

namespace {

// Asks process pid the question and waits for its answer; nothing without one in ms.
std::optional<ProbeState> Ask(TEndpointStore& store, DWORD pid, std::uint32_t plant,
                              std::u16string_view library, DWORD ms) {
    const std::uint32_t serial = store.Access([&](EndpointState& s) {
        s.Probe.Pid = pid;
        s.Probe.Plant = plant;
        const std::size_t n = std::min<std::size_t>(library.size(), kLibraryNameLength - 1);
        std::fill(std::begin(s.Probe.Library), std::end(s.Probe.Library), u'\0');
        library.copy(s.Probe.Library, n);
        return ++s.Probe.Asked;
    });
    for (DWORD waited = 0;; waited += 20) {
        const ProbeState answer = store.Access([](const EndpointState& s) { return s.Probe; });
        if (answer.Answered == serial)
            return answer;
        if (waited >= ms)
            return std::nullopt;
        Sleep(20);
    }
}

} // namespace

int AskGdiObjects(TEndpointStore& store, DWORD pid, std::uint32_t plant, DWORD ms) {
    const std::optional<ProbeState> answer = Ask(store, pid, plant, {}, ms);
    return answer ? answer->GdiObjects : -1;
}

int AskLibraryFromSystem(TEndpointStore& store, DWORD pid, std::u16string_view library, DWORD ms) {
    const std::optional<ProbeState> answer = Ask(store, pid, 0, library, ms);
    return answer ? answer->FromSystem : -2;
}

} // namespace hx::endpoint
