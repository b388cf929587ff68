/*
 * Checks that AskDarkTitleBar asks for attribute 20 first and falls back to 19 only when 20 is
 * refused, passing the wanted value as a BOOL each time. A fake setter stands in for the window
 * manager: it records every request in Asked and accepts only the attributes listed in Takes.
 */
#include "ui/Styles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The window manager's answers, attribute by attribute, and what it was asked.
struct TAsked {
    DWORD Attribute;
    BOOL Value;
};
std::vector<TAsked> Asked;
std::vector<DWORD> Takes;

// It answers S_OK only for attributes listed in Takes and E_INVALIDARG for all others.
HRESULT WINAPI FakeSetAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size) {
    EXPECT_EQ(size, sizeof(BOOL));
    Asked.push_back({attribute, *static_cast<const BOOL*>(value)});
    for (const DWORD taken : Takes)
        if (taken == attribute)
            return S_OK;
    return E_INVALIDARG;
}

TEST(DarkTitleBar, AttributeTwentyAndNineteenWhereTwentyIsRefused) {
    struct Case {
        const char* System;
        std::vector<DWORD> Takes;
        std::vector<DWORD> Asked;
        bool Taken;
    };
    const Case cases[] = {
        {"Windows 10 2004 and 11", {20}, {20}, true},
        {"Windows 10 1809 to 1909", {19}, {20, 19}, true},
        {"Windows 10 before 1809, 8, 7, Vista", {}, {20, 19}, false},
    };
    // Both values are run, so the BOOL that is sent is checked, not just the attribute.
    for (const bool dark : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.System);
            Takes = c.Takes;
            Asked.clear();
            EXPECT_EQ(AskDarkTitleBar(nullptr, dark, FakeSetAttribute), c.Taken);
            ASSERT_EQ(Asked.size(), c.Asked.size());
            for (size_t i = 0; i < Asked.size(); ++i) {
                EXPECT_EQ(Asked[i].Attribute, c.Asked[i]);
                EXPECT_EQ(Asked[i].Value, dark ? TRUE : FALSE);
            }
        }
    // No window manager to ask (before Vista): nothing asked, nothing taken.
    EXPECT_FALSE(AskDarkTitleBar(nullptr, true, nullptr));
}

} // namespace
