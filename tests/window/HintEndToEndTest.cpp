// The volume hint of a real resident copy as a person sees it when the cursor comes onto the
// tray icon.
#include "window/DeviceEndToEnd.h"
#include "window/EndToEnd.h"

#include "ui/Owners.h"

#include <gtest/gtest.h>

#include <memory>

using namespace hx::e2e;
using namespace hx::endpoint;

namespace {

// The width a text needs in the system's hint font, drawn as it is written or with "&" as the
// mark that underlines the next letter.
int TextWidth(const std::wstring& text, UINT flags) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const TOwnedFont font(CreateFontIndirectW(&metrics.lfStatusFont));
    const TWindowDC dc(nullptr);
    const TSelectedObject selected(dc.Get(), font.get());
    RECT r{};
    DrawTextW(dc.Get(), text.c_str(), -1, &r, DT_CALCRECT | flags);
    return r.right;
}

class HintEndToEnd : public TDeviceEndToEnd {
protected:
    void TearDown() override {
        if (program) {
            MoveTo({100, 100});
            EXPECT_TRUE(program->Close());
        }
        TDeviceEndToEnd::TearDown();
    }
    // The hint window once the cursor rests on the icon of a new resident copy.
    HWND HintOverIcon() {
        program = std::make_unique<TProgram>(L"");
        if (!program->FindWindowOfClass(L"TMainForm", 10000))
            return nullptr;
        if (!HoverTrayIcon())
            return nullptr;
        return FindWindowW(L"THushletHintWindow", nullptr);
    }
    std::unique_ptr<TProgram> program;
};

// A renamed device's "&" stays in the name: the hint is as wide as the whole name.
TEST_F(HintEndToEnd, ADeviceNameWithAnAmpersandShowsWhole) {
    const std::wstring name = L"Speakers & Headphones";
    device->Access([](EndpointState& s) { SetDeviceName(s.Devices[0], u"Speakers & Headphones"); });
    const HWND hint = HintOverIcon();
    ASSERT_TRUE(hint);
    RECT r{};
    GetWindowRect(hint, &r);
    ASSERT_GT(TextWidth(name, DT_NOPREFIX), TextWidth(name, 0));
    EXPECT_EQ(r.right - r.left, TextWidth(name, DT_NOPREFIX));
}

} // namespace
