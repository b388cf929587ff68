/*
 * Tests the lookups into the system's own libraries. SystemFunctionAddress loads a system library
 * when needed and returns null for absent libraries or functions. SystemPath gives a full path
 * inside the system folder, and IsSystemFile judges by path whether a file lies in the system
 * folder or the side-by-side store.
 */
#include "ui/SystemLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemFunction, FindsFunctionsOfLoadedAndNotYetLoadedSystemLibraries) {
    // Loaded with the process: the same address the import table gives.
    EXPECT_EQ(SystemFunctionAddress(L"user32.dll", "GetWindowRect"),
              reinterpret_cast<void*>(&GetWindowRect));
    // Not loaded by this test until asked for.
    ASSERT_EQ(GetModuleHandleW(L"dwmapi.dll"), nullptr);
    // Asking for the function loads the library, as the next check sees.
    EXPECT_NE(SystemFunctionAddress(L"dwmapi.dll", "DwmSetWindowAttribute"), nullptr);
    EXPECT_NE(GetModuleHandleW(L"dwmapi.dll"), nullptr);
}

TEST(SystemFunction, AnswersNullForWhatThisSystemLacks) {
    EXPECT_EQ(SystemFunctionAddress(L"user32.dll", "NoSuchFunctionAnywhere"), nullptr);
    EXPECT_EQ(SystemFunctionAddress(L"nosuchlibrary.dll", "DllMain"), nullptr);
    // A program's own DLL of a system name is not a system library.
    EXPECT_EQ(SystemFunctionAddress(L"hxendpoint.dll", "DllGetClassObject"), nullptr);
}

TEST(SystemPath, NamesTheSystemFoldersOwnFileByItsFullPath) {
    const std::wstring path = SystemPath(L"rundll32.exe");
    ASSERT_GT(path.size(), 3u);
    // A full path starts with a drive letter followed by ":\".
    EXPECT_EQ(path.substr(1, 2), L":\\");
    EXPECT_TRUE(path.ends_with(L"\\rundll32.exe"));
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Letter case is ignored. Files directly in system32 count, but not files in its subfolders or in
// the Windows folder itself, while paths under WinSxS count at any depth.
TEST(SystemLibrary, OnlyTheSystemFolderItselfAndTheSideBySideStoreHoldTheSystemsDlls) {
    const std::wstring system = L"C:\\Windows\\system32\\";
    const struct {
        const wchar_t* file;
        bool system;
    } cases[] = {
        {L"C:\\Windows\\system32\\version.dll", true},
        {L"c:\\WINDOWS\\SYSTEM32\\VERSION.DLL", true},
        {L"C:\\Windows\\WinSxS\\x86_microsoft.windows.common-controls\\comctl32.dll", true},
        {L"C:\\Windows\\Temp\\version.dll", false},
        {L"C:\\Windows\\version.dll", false},
        {L"C:\\Windows\\system32\\downloads\\version.dll", false},
        {L"C:\\Users\\a\\Downloads\\version.dll", false},
        {L"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSystemFile(c.file, system), c.system) << std::wstring(c.file).c_str();
    // With an empty system folder, no file counts as a system file.
    EXPECT_FALSE(IsSystemFile(L"C:\\Windows\\system32\\version.dll", L""));
}

} // namespace
