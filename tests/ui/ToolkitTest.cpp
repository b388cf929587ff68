/*
 * Tests of the UI toolkit that each build their own components, forms, timers or application on
 * the stack, drive this thread's message queue through the harness pump helpers, and then check
 * what Win32 or the toolkit reports back. Ownership and naming, timer countdowns, the one hidden
 * utility window that timers and menus share, message hooks, the main loop's end, keyboard
 * handoff, session end, destruction order, modifier keys, UTF-8 conversion and styles are each
 * covered by separate tests. Some tests swap in a replacement function, such as a key-state reader
 * or a dialog-closing thread, so that results do not depend on the real keyboard or on a person.
 */
#include "harness/Pump.h"
#include "harness/Thread.h"
#include "harness/WindowEnds.h"
#include "ui/Application.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "ui/Styles.h"
#include "ui/TextCodec.h"
#include "ui/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// FindComponent matches the whole name without regard to case: "ppvol1" finds "PPVol1", "PPVol1"
// does not match "PPVol10", and the prefix "PPVol" matches neither. Freeing an owner frees what it
// owns, and that in turn frees what those components own.
TEST(Component, OwnerFreesWhatItOwnsAndFindsItByName) {
    // Static so that the local struct's destructor can reach it without a capture; it is reset
    // below because a static keeps its value across repeated runs.
    static int freed = 0;
    struct TCounted : TComponent {
        using TComponent::TComponent;
        ~TCounted() override { ++freed; }
    };
    freed = 0;
    {
        TComponent owner(nullptr);
        auto* first = new TCounted(&owner);
        first->Name = L"PPVol10";
        auto* second = new TCounted(&owner);
        second->Name = L"PPVol1";
        // Owned by second, not by owner, so it is freed only through second's destruction.
        new TCounted(second); // owned in turn
        EXPECT_EQ(owner.FindComponent(L"ppvol1"), second);
        EXPECT_EQ(owner.FindComponent(L"PPVol10"), first);
        EXPECT_EQ(owner.FindComponent(L"PPVol"), nullptr);
        // Deleting an owned component by hand must take it out of the owner's list, or the owner
        // would free it a second time.
        delete first; // leaves its owner's list
        EXPECT_EQ(owner.Components().size(), 1u);
    }
    // Three frees: first by hand, second by the owner's destructor, and the grandchild through
    // second.
    EXPECT_EQ(freed, 3);
}

TEST(Timer, CountdownRestartsOnlyWhenIntervalOrEnabledChanges) {
    TTimer timer(nullptr);
    // The default interval before any set.
    EXPECT_EQ(timer.Interval(), 1000u);
    int ticks = 0;
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    };
    timer.SetInterval(300);
    // Setting what it already has, again and again, must not push the tick away.
    for (int i = 0; i < 10; ++i) {
        PumpFor(50);
        timer.SetInterval(300);
        timer.SetEnabled(true);
    }
    EXPECT_GE(ticks, 1);

    // A real change restarts the countdown: re-enabling every 100 ms starves a 300 ms timer.
    ticks = 0;
    // Eight rounds of 100 ms make 800 ms, yet each toggle restarts the 300 ms countdown, so no
    // tick should come.
    for (int i = 0; i < 8; ++i) {
        timer.SetEnabled(false);
        timer.SetEnabled(true);
        PumpFor(100);
    }
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(false);
    // A disabled timer stays silent even past its interval.
    PumpFor(400);
    EXPECT_EQ(ticks, 0);
}

// EnumThreadWindows callback that counts windows of the toolkit's utility class into the int that
// the LPARAM points at; it returns TRUE so that enumeration goes on.
BOOL CALLBACK CountUtilWindow(HWND window, LPARAM counted) {
    wchar_t name[64] = {};
    // The buffer is zeroed, and GetClassNameW truncates to 64 characters, so the comparison always
    // sees a terminated string.
    GetClassNameW(window, name, 64);
    if (std::wstring_view(name) == L"THushletUtilWindow")
        ++*reinterpret_cast<int*>(counted);
    return TRUE;
}

// This thread's hidden utility windows.
int UtilWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountUtilWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The counts are compared with the count taken before, so other windows on this thread do not
// matter: four users add exactly one window, and it is gone once the last of them is destroyed.
TEST(Timer, TimersAndMenusShareOneHiddenWindowMadeForTheFirstAndGoneWithTheLast) {
    const int before = UtilWindows();
    {
        TTimer first(nullptr), second(nullptr);
        const TPopupMenu menu(nullptr, false), other(nullptr, true);
        EXPECT_EQ(UtilWindows(), before + 1);
        // Each tick still reaches its own timer.
        int firstTicks = 0, secondTicks = 0;
        // The sender check makes a tick delivered to the wrong timer count for nothing.
        first.OnTimer = [&](TObject* sender) {
            if (sender == &first)
                ++firstTicks;
        };
        second.OnTimer = [&](TObject* sender) {
            if (sender == &second)
                ++secondTicks;
        };
        first.SetInterval(20);
        second.SetInterval(30);
        EXPECT_TRUE(PumpUntil([&] { return firstTicks > 0 && secondTicks > 0; }));
    }
    EXPECT_EQ(UtilWindows(), before);
}

// Hooks run in the order they are added. The first one sets Result to 7 and, only when WParam is
// 1, returns true, which stops the second hook and makes 7 the return value of SendMessage.
// HookMainWindow's returned id is what UnhookMainWindow takes.
TEST(Application, HooksSeeMessagesFirstAndCanEndTheHandling) {
    TApplication app;
    std::vector<int> seen;
    const int first = app.HookMainWindow([&](TMessage& m) {
        if (m.Msg != WM_APP)
            return false;
        seen.push_back(1);
        m.Result = 7;
        return m.WParam == 1;
    });
    app.HookMainWindow([&](TMessage& m) {
        if (m.Msg == WM_APP)
            seen.push_back(2);
        return false;
    });
    EXPECT_EQ(SendMessageW(app.Handle(), WM_APP, 1, 0), 7);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    seen.clear();
    SendMessageW(app.Handle(), WM_APP, 0, 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    seen.clear();
    app.UnhookMainWindow(first);
    SendMessageW(app.Handle(), WM_APP, 1, 0);
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

// The title is set on the application's hidden window, which stays invisible.
TEST(Application, TitleNamesTheHiddenWindow) {
    TApplication app;
    app.SetTitle(L"Hushlet2");
    wchar_t text[32] = {};
    GetWindowTextW(app.Handle(), text, 32);
    EXPECT_STREQ(text, L"Hushlet2");
    EXPECT_FALSE(IsWindowVisible(app.Handle()));
}

// Class name and client size shared by every plain form in these tests.
TFormParams PlainFormParams() {
    TFormParams params;
    params.ClassName = L"TPlainForm";
    params.ClientWidth = 100;
    params.ClientHeight = 80;
    return params;
}

struct TPlainForm : TForm {
    explicit TPlainForm(TComponent* owner) : TForm(owner, PlainFormParams()) {}
};

// Both closes are queued before Run, so the loop handles them in order. The first query answers
// false (1 > 1) and the second answers true (2 > 1), which ends Run. ShowMainForm set to false
// keeps the form hidden throughout.
TEST(Application, LoopEndsWhenTheMainFormClosesAndCloseQueryCanRefuse) {
    TApplication app;
    auto* form = app.CreateForm<TPlainForm>();
    int asked = 0;
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
    app.ShowMainForm = false;
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0); // refused
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0); // allowed: ends the loop
    app.Run();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(form->Visible());
}

TEST(Application, TheHiddenWindowHandsTheKeyboardOnToTheShownMainForm) {
    TApplication app;
    auto* form = app.CreateForm<TPlainForm>();
    auto* box = new TCheckBox(form, form, {L"box", {0, 0, 60, 20}, false});
    form->SetActiveControl(box);
    // Hidden, the form has no use for the keyboard: the hidden window keeps it.
    SetForegroundWindow(app.Handle());
    app.ProcessMessages();
    EXPECT_EQ(GetFocus(), app.Handle());

    form->Show();
    SetForegroundWindow(app.Handle());
    app.ProcessMessages();
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), box->Handle());
}

// A WM_ENDSESSION with FALSE, meaning the session goes on, must neither ask OnCloseQuery nor
// terminate. With TRUE it asks once and terminates.
TEST(Application, OnlyASessionThatReallyEndsClosesTheMainForm) {
    TApplication app;
    auto* form = app.CreateForm<TPlainForm>();
    int asked = 0;
    form->OnCloseQuery = [&](TObject*, bool&) { ++asked; };
    EXPECT_EQ(SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    SendMessageW(form->Handle(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(app.Terminated());
    SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    SendMessageW(form->Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(app.Terminated());
    // The loop's end is taken from the queue here, or it would end the next modal loop.
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// The hook posts a quit and then pumps inside its own handler. That nested ProcessMessages takes
// the WM_QUIT, so it must record the termination for Run to see, and must not leave a second quit
// in the queue.
TEST(Application, AQuitMetWhileAHandlerPumpsEndsTheLoop) {
    TApplication app;
    app.CreateForm<TPlainForm>();
    app.ShowMainForm = false;
    const UINT_PTR watchdog = 77;
    bool terminatedInHandler = false, watchdogFired = false;
    app.HookMainWindow([&](TMessage& m) {
        if (m.Msg == WM_APP) {
            PostQuitMessage(0);
            app.ProcessMessages();
            terminatedInHandler = app.Terminated();
            return true;
        }
        // Ends a loop that lost the quit, so that the fault fails the test instead of hanging.
        if (m.Msg == WM_TIMER && m.WParam == watchdog) {
            watchdogFired = true;
            KillTimer(app.Handle(), watchdog);
            app.Terminate();
            return true;
        }
        return false;
    });
    SetTimer(app.Handle(), watchdog, 10000, nullptr);
    PostMessageW(app.Handle(), WM_APP, 0, 0);
    app.Run();
    // Killed again here for the case where the watchdog never fired.
    KillTimer(app.Handle(), watchdog);
    EXPECT_TRUE(terminatedInHandler);
    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(app.Terminated());
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Each control records its own end: whether its window and its parent's were still there.
template <class TControl> struct TRecorded : TControl {
    // The arguments go straight to the control's constructor, and Name is set once that base is
    // built.
    template <class... TArgs>
    TRecorded(std::vector<std::wstring>& log, const wchar_t* name, TArgs&&... args)
        : TControl(std::forward<TArgs>(args)...), Log(log) {
        this->Name = name;
    }
    // This destructor runs before the base control's, so Handle still answers. The entry gets a
    // suffix if the window or its parent is already destroyed.
    ~TRecorded() override {
        const HWND window = this->Handle();
        const bool whole = IsWindow(window) && IsWindow(GetAncestor(window, GA_PARENT));
        Log.push_back(L"~" + this->Name + (whole ? L"" : L" after its window"));
    }
    std::vector<std::wstring>& Log;
};

TEST(Form, ControlsEndBeforeTheirParentsAndOnDestroySeesTheWholeForm) {
    TApplication app;
    std::vector<std::wstring> log;
    using TRecordedForm = TRecorded<TPlainForm>;
    auto* form = new TRecordedForm(log, L"form", &app);
    auto* outer = new TRecorded<TPanel>(log, L"outer", form, form, RECT{0, 0, 100, 60});
    auto* inner = new TRecorded<TPanel>(log, L"inner", form, outer, RECT{5, 5, 90, 50});
    auto* box = new TRecorded<TCheckBox>(log, L"box", form, inner,
                                         TCheckBoxParams{L"box", {5, 5, 80, 20}, true});
    new TRecorded<TLabel>(log, L"label", form, form, TLabelParams{L"label", {0, 60, 100, 80}});
    form->OnDestroy = [&](TObject* sender) {
        // The dynamic_cast succeeds only while the TRecorded part of the form still exists, so
        // OnDestroy must fire before ~form.
        const bool whole = dynamic_cast<TRecordedForm*>(sender) && IsWindow(box->Handle());
        log.push_back(whole ? L"OnDestroy" : L"OnDestroy on a part");
    };
    form->Show();
    SetFocus(box->Handle());
    TWindowEnds ends(log);
    // Without the hook the log would lack every "gone" entry, so the rest of the test would mean
    // nothing.
    ASSERT_TRUE(ends.Hooked());
    ends.WatchAll(form);
    delete form;
    // The form's own destructor runs first, as C++ has it; its window outlives every control's.
    const std::vector<std::wstring> expected{
        L"OnDestroy", L"~form",      L"~label", L"label gone", L"~box",     L"box gone",
        L"~inner",    L"inner gone", L"~outer", L"outer gone", L"form gone"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(app.Components().empty());
}

// What the keyboard answers for each key, as GetKeyState and GetAsyncKeyState do: the high bit
// for a key held, the low bit for a toggle or a press since the last call.
SHORT KeyAnswers[256];
// Replacement for the key-state reader; masking with 0xFF keeps any key code inside the 256-entry
// table.
SHORT WINAPI AnsweredKeyState(int key) {
    return KeyAnswers[key & 0xFF];
}

// Only the held (high) bit of the generic Shift, Ctrl and Menu keys counts. A toggle alone gives
// nothing, and so do the left-hand Shift, a mouse button and Caps Lock.
TEST(Controls, TheShiftStateIsTheModifiersHeld) {
    const SHORT held = SHORT(0x8000), heldAndToggled = SHORT(0x8001), toggledOnly = 1;
    const struct {
        std::vector<std::pair<int, SHORT>> keys;
        TShiftState state;
    } cases[] = {
        {{}, 0},
        {{{VK_SHIFT, held}}, ssShift},
        {{{VK_CONTROL, held}}, ssCtrl},
        {{{VK_MENU, heldAndToggled}}, ssAlt},
        {{{VK_SHIFT, held}, {VK_CONTROL, held}, {VK_MENU, held}}, ssShift | ssCtrl | ssAlt},
        {{{VK_SHIFT, toggledOnly}, {VK_CONTROL, toggledOnly}, {VK_MENU, toggledOnly}}, 0},
        {{{VK_LSHIFT, held}, {VK_LBUTTON, held}, {VK_CAPITAL, toggledOnly}}, 0},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that no key answer leaks from the previous one.
        std::fill(std::begin(KeyAnswers), std::end(KeyAnswers), SHORT(0));
        for (const auto& [key, answer] : c.keys)
            KeyAnswers[key] = answer;
        EXPECT_EQ(KeyboardShiftState(AnsweredKeyState), c.state) << int(c.state);
    }
}

TEST(TextCodec, UnicodeTextCrossesUtf8BothWaysWhole) {
    // The last character lies outside the basic plane, so it takes a surrogate pair in wchar_t,
    // and the round trip must keep both halves together.
    const std::wstring text = L"音量 50% \U0001F50A"; // beyond the basic plane too
    const std::string bytes = BytesFromWide(text);
    EXPECT_EQ(bytes, "\xE9\x9F\xB3\xE9\x87\x8F 50% \xF0\x9F\x94\x8A");
    EXPECT_EQ(WideFromBytes(bytes), text);
    EXPECT_EQ(WideFromBytes(""), L"");
    EXPECT_EQ(BytesFromWide(L""), "");
    // The system's ANSI code page keeps plain ASCII as it is.
    EXPECT_EQ(BytesFromWide(L"Top=150", CP_ACP), "Top=150");
    EXPECT_EQ(WideFromBytes("Top=150", CP_ACP), L"Top=150");
}

TEST(Styles, TheDarkStyleLoadsFromResourcesAndAMissingOneKeepsTheSystemLook) {
    // Starts from the system look so that a style left over from an earlier test cannot decide the
    // result.
    TStyleManager::UseSystemLook();
    ASSERT_TRUE(TStyleManager::TrySetStyle(L"Windows10 Dark", false));
    EXPECT_TRUE(TStyleManager::IsDark());
    // The colours as the style file writes them, in hexadecimal red, green, blue.
    const TStyleColors& dark = TStyleManager::Colors();
    EXPECT_EQ(dark.Face, RGB(0x20, 0x20, 0x20));
    EXPECT_EQ(dark.Text, RGB(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(dark.Hot, RGB(0x3C, 0x3C, 0x3C));
    EXPECT_EQ(dark.Disabled, RGB(0x8A, 0x8A, 0x8A));

    // The error dialog appears and, once dismissed, the system look is back.
    TApplication app;
    app.SetTitle(L"StyleTest");
    // Back to the system look before the failing call, so the check at the end shows that the
    // failure leaves that look in place.
    TStyleManager::UseSystemLook();
    std::wstring shown;
    TThread closer([&] {
        // Polls up to 200 times, 50 ms apart, for the error dialog by its dialog class and the
        // title set above. It then copies the dialog's text and posts IDOK so that the blocked
        // TrySetStyle can return.
        for (int i = 0; i < 200; ++i, Sleep(50))
            if (HWND box = FindWindowW(L"#32770", L"StyleTest"); box && IsWindowVisible(box)) {
                wchar_t text[256] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 256);
                shown = text;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
    });
    EXPECT_FALSE(TStyleManager::TrySetStyle(L"No Such Style", true));
    // Joined before shown is read, so the thread's write is complete.
    closer.Join();
    EXPECT_NE(shown.find(L"No Such Style"), std::wstring::npos);
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
    // With no custom style active, the face colour is the system's button face.
    EXPECT_EQ(TStyleManager::Colors().Face, GetSysColor(COLOR_BTNFACE));
}

} // namespace
