#include "harness/Pixels.h"
#include "harness/Processes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The exe's own resources, read without starting it.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        exe = LoadLibraryExW(hx::e2e::SiblingPath(L"hushlet2.exe").c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_TRUE(exe);
    }
    void TearDown() override { FreeLibrary(exe); }

    std::string Resource(LPCWSTR name, LPCWSTR type) {
        const HRSRC info = FindResourceW(exe, name, type);
        if (!info)
            return {};
        const void* data = LockResource(LoadResource(exe, info));
        return {static_cast<const char*>(data), SizeofResource(exe, info)};
    }

    HMODULE exe = nullptr;
};

TEST_F(ResourcesTest, ManifestAsksForWhatTheProgramRelies) {
    const std::string manifest = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    for (const char* needle :
         {"<dpiAware", "true/pm", "PerMonitor", "Microsoft.Windows.Common-Controls",
          "version=\"6.0.0.0\"", "level=\"asInvoker\"", "uiAccess=\"false\"",
          "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
          "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
          "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(needle), std::string::npos) << needle;
}

TEST_F(ResourcesTest, CarriesVersionInfoAndTheDarkStyle) {
    const std::string version = Resource(MAKEINTRESOURCEW(1), RT_VERSION);
    const std::wstring text(reinterpret_cast<const wchar_t*>(version.data()), version.size() / 2);
    EXPECT_NE(text.find(L"Hushlet2"), std::wstring::npos);
    EXPECT_NE(text.find(L"2.0.0.0"), std::wstring::npos);
    EXPECT_FALSE(Resource(L"WINDOWS10DARK", RT_RCDATA).empty());
}

#pragma pack(push, 2)
// An entry of an icon group resource, as the resource compiler lays it out.
struct TIconGroupEntry {
    BYTE Width, Height, ColourCount, Reserved;
    WORD Planes, BitCount;
    DWORD Bytes;
    WORD Id;
};
#pragma pack(pop)

// What an icon image shows drawn at its own size on a background of one colour.
std::vector<COLORREF> DrawnOn(const std::string& image, int size, int background) {
    const HICON icon = CreateIconFromResourceEx(
        reinterpret_cast<BYTE*>(const_cast<char*>(image.data())), DWORD(image.size()), TRUE,
        0x00030000, size, size, LR_DEFAULTCOLOR);
    EXPECT_TRUE(icon);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(background)));
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    SelectObject(dc, old);
    DeleteDC(dc);
    DestroyIcon(icon);
    std::vector<COLORREF> pixels = BitmapPixels(bitmap, size, size);
    DeleteObject(bitmap);
    return pixels;
}

// Remote sessions at a low colour depth still ask for palette images at 16, 32 and 48 pixels:
// the icon has them beside the 32-bit ones (bitmaps, or PNG where that keeps the exe small),
// showing the same picture: where the 32-bit image is opaque (alike on black and on white) the
// palette image shows the same, and where it is clear the palette image is clear too.
TEST_F(ResourcesTest, TheApplicationIconKeepsItsPaletteImages) {
    const std::string group = Resource(L"MAINICON", RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u);
    const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
    ASSERT_EQ(group.size(), 6u + count * sizeof(TIconGroupEntry));
    std::map<std::pair<int, int>, WORD> ids; // by size and bits a pixel
    for (WORD i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const TIconGroupEntry*>(group.data() + 6 +
                                                                     i * sizeof(TIconGroupEntry));
        ids[{entry->Width ? entry->Width : 256, entry->BitCount}] = entry->Id;
    }
    for (const int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(ids.count({size, 8}) && ids.count({size, 32}));
        const std::string palette = Resource(MAKEINTRESOURCEW((ids[{size, 8}])), RT_ICON);
        const std::string full = Resource(MAKEINTRESOURCEW((ids[{size, 32}])), RT_ICON);
        ASSERT_GE(palette.size(), sizeof(BITMAPINFOHEADER));
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(palette.data());
        EXPECT_EQ(header->biBitCount, 8);
        EXPECT_EQ(header->biWidth, size);
        EXPECT_EQ(header->biHeight, 2 * size);
        const std::vector<COLORREF> fromPalette = DrawnOn(palette, size, WHITE_BRUSH);
        const std::vector<COLORREF> onWhite = DrawnOn(full, size, WHITE_BRUSH);
        const std::vector<COLORREF> onBlack = DrawnOn(full, size, BLACK_BRUSH);
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int at = y * size + x;
                if (onWhite[at] == onBlack[at]) {
                    ++opaque;
                    EXPECT_EQ(fromPalette[at], onWhite[at]) << x << "," << y;
                } else if (onWhite[at] == RGB(255, 255, 255) && onBlack[at] == RGB(0, 0, 0)) {
                    EXPECT_EQ(fromPalette[at], RGB(255, 255, 255)) << x << "," << y;
                }
            }
        EXPECT_GT(opaque, size * size / 2);
    }
}

} // namespace
