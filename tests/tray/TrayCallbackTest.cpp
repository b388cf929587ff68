// The shared window's callback table, clicks and double-clicks, enter and exit, the popup.
#include "TrayFixture.h"
#include "harness/OpenMenu.h"
#include "timer/SimpleTimer.h"
#include "ui/Menus.h"

namespace {

// Writes every event of an icon into one line, "Down L 9 100,200" and the like.
class EventLog {
public:
    // The icon's handlers are replaced with ones that write to this log. OnDblClick is set only
    // with withDblClick, since the click tests show that such a handler delays Click. The handlers
    // capture this, so the log must outlive every event of the icon.
    explicit EventLog(TTrayIcon& icon, bool withDblClick = false) {
        const auto button = [](TMouseButton b) {
            // Any button other than left and right is written as M.
            return b == mbLeft ? "L" : b == mbRight ? "R" : "M";
        };
        const auto mouse = [this, button](const char* what) {
            return [this, what, button](TObject*, TMouseButton b, TShiftState s, int x, int y) {
                // The shift state is written as its integer value, so a row compares sums of bits
                // such as 13.
                Add(std::string(what) + " " + button(b) + " " + std::to_string(s) + " " +
                    std::to_string(x) + "," + std::to_string(y));
            };
        };
        const auto plain = [this](const char* what) {
            return [this, what](TObject*) { Add(what); };
        };
        icon.OnMouseDown = mouse("Down");
        icon.OnMouseUp = mouse("Up");
        icon.OnMouseMove = [this](TObject*, TShiftState s, int x, int y) {
            Add("Move " + std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        icon.OnClick = plain("Click");
        if (withDblClick)
            icon.OnDblClick = plain("Dbl");
        icon.OnMouseEnter = plain("Enter");
        icon.OnMouseExit = plain("Exit");
        icon.OnBalloonHintShow = plain("BShow");
        icon.OnBalloonHintHide = plain("BHide");
        icon.OnBalloonHintTimeout = plain("BTimeout");
        icon.OnBalloonHintClick = plain("BClick");
        const auto key = [this](const char* what) {
            return [this, what](TObject*, int x, int y) {
                Add(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
            };
        };
        icon.OnKeySelect = key("KeySelect");
        icon.OnKeyMenu = key("KeyMenu");
    }
    // Events are joined with "; ", the first with no separator.
    void Add(const std::string& s) { text += (text.empty() ? "" : "; ") + s; }
    // Take empties the log, so each check sees only what happened since the one before.
    std::string Take() { return std::exchange(text, std::string()); }

private:
    std::string text;
};

struct CallbackRow {
    UINT notification;
    TBehavior behavior;
    bool enabled;
    std::string expected;
};

class TrayCallbackTable : public TrayTest, public testing::WithParamInterface<CallbackRow> {};

// Each row sends one notification in the older form. Win95 behaviour reports a right button's
// release as Up; Win2000 behaviour drops it and reports Up on WM_CONTEXTMENU, NIN_SELECT and
// NIN_KEYSELECT instead. Double-click messages raise nothing with no OnDblClick handler and no
// menu. A disabled icon drops mouse messages but still raises the balloon events.
TEST_P(TrayCallbackTable, RaisesTheEventsOfItsRow) {
    const CallbackRow& row = GetParam();
    TProbeIcon icon(app.get());
    EventLog log(icon);
    icon.SetBehavior(row.behavior);
    icon.Enabled = row.enabled;
    Callback(icon, row.notification);
    EXPECT_EQ(log.Take(), row.expected);
}

// Left 8, right 16, middle 32; the cursor stands at 100,200.
INSTANTIATE_TEST_SUITE_P(
    Table, TrayCallbackTable,
    testing::Values(CallbackRow{WM_MOUSEMOVE, bhWin95, true, "Move 0 100,200"},
                    CallbackRow{WM_LBUTTONDOWN, bhWin95, true, "Down L 8 100,200"},
                    CallbackRow{WM_LBUTTONUP, bhWin95, true, "Up L 8 100,200"},
                    CallbackRow{WM_LBUTTONDBLCLK, bhWin95, true, ""},
                    CallbackRow{WM_RBUTTONDOWN, bhWin95, true, "Down R 16 100,200"},
                    CallbackRow{WM_RBUTTONUP, bhWin95, true, "Up R 16 100,200"},
                    CallbackRow{WM_RBUTTONUP, bhWin2000, true, ""},
                    CallbackRow{WM_CONTEXTMENU, bhWin95, true, ""},
                    CallbackRow{WM_CONTEXTMENU, bhWin2000, true, "Up R 16 100,200"},
                    CallbackRow{NIN_SELECT, bhWin95, true, ""},
                    CallbackRow{NIN_SELECT, bhWin2000, true, "Up R 16 100,200"},
                    CallbackRow{NIN_KEYSELECT, bhWin2000, true, "Up R 16 100,200"},
                    CallbackRow{WM_MBUTTONDOWN, bhWin95, true, "Down M 32 100,200"},
                    CallbackRow{WM_MBUTTONUP, bhWin95, true, "Up M 32 100,200"},
                    CallbackRow{WM_RBUTTONDBLCLK, bhWin95, true, ""},
                    CallbackRow{WM_MBUTTONDBLCLK, bhWin95, true, ""},
                    CallbackRow{WM_MOUSEMOVE, bhWin95, false, ""},
                    CallbackRow{WM_LBUTTONDOWN, bhWin95, false, ""},
                    CallbackRow{WM_RBUTTONDOWN, bhWin95, false, ""},
                    CallbackRow{WM_CONTEXTMENU, bhWin2000, false, ""},
                    CallbackRow{WM_MBUTTONUP, bhWin95, false, ""},
                    CallbackRow{NIN_BALLOONSHOW, bhWin95, false, "BShow"},
                    CallbackRow{NIN_BALLOONHIDE, bhWin95, false, "BHide"},
                    CallbackRow{NIN_BALLOONTIMEOUT, bhWin95, false, "BTimeout"},
                    CallbackRow{NIN_BALLOONUSERCLICK, bhWin2000, true, "BClick"}));

// One notification of version 4 as the shell posts it: the event and the icon's identifier in
// lParam, the anchor in wParam; the message time the shell gave it; another icon's identifier.
struct V4Step {
    // time reaches the icon as the message time through FakeShell::messageTime; otherIcon adds 100
    // to the identifier so the message names no icon of this test.
    UINT event;
    LONG time = 0;
    bool otherIcon = false;
};

struct V4Row {
    std::string name;
    std::vector<V4Step> steps;
    std::string expected;
    bool enabled = true;
};

class TrayVersion4Table : public TrayTest, public testing::WithParamInterface<V4Row> {};

// The pointer stands at 100,200, the icon's anchor at 1200,780: mouse events keep the pointer's
// place, the keyboard's take the icon's.
TEST_P(TrayVersion4Table, RaisesTheEventsOfItsRow) {
    // SetIconVisible with Vista behaviour makes the shell record version 4, which is checked
    // before any message goes out. Each step is sent as version 4 sends it: the anchor 1200,780 in
    // wParam, the event in lParam's low word and the identifier in its high word.
    const V4Row& row = GetParam();
    TProbeIcon icon(app.get());
    icon.SetBehavior(bhVista);
    icon.SetIconVisible(true);
    ASSERT_EQ(FakeShell::calls.back().record.TimeoutOrVersion.uVersion, 4u);
    EventLog log(icon);
    icon.Enabled = row.enabled;
    for (const V4Step& step : row.steps) {
        FakeShell::messageTime = step.time;
        const UINT id = icon.IconData.uID + (step.otherIcon ? 100 : 0);
        SendMessageW(icon.Handle(), WM_TRAYCALLBACK, MAKEWPARAM(1200, 780),
                     MAKELPARAM(step.event, id));
    }
    EXPECT_EQ(log.Take(), row.expected);
}

// Under version 4, NIN_SELECT after a left release raises Click, and the second NIN_SELECT of a
// double-click raises nothing. A WM_CONTEXTMENU right after a right release is taken as part of
// that click; one with no release before it is Shift+F10 and raises KeyMenu at the anchor.
// NIN_KEYSELECT messages 4 ms apart count as one press and 180 apart as two; -10 and 20 are one
// press 30 ms apart across the tick's wrap, and a first press at tick 0 is still raised.
INSTANTIATE_TEST_SUITE_P(
    Table, TrayVersion4Table,
    testing::Values(
        V4Row{"Move", {{WM_MOUSEMOVE}}, "Move 0 100,200"},
        V4Row{"LeftClickThenSelect",
              {{WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {NIN_SELECT}},
              "Down L 8 100,200; Click; Up L 8 100,200"},
        V4Row{"DoubleClick",
              {{WM_LBUTTONDOWN},
               {WM_LBUTTONUP},
               {NIN_SELECT},
               {WM_LBUTTONDBLCLK},
               {WM_LBUTTONUP},
               {NIN_SELECT}},
              "Down L 8 100,200; Click; Up L 8 100,200; Up L 8 100,200"},
        V4Row{"RightClickThenContextMenu",
              {{WM_RBUTTONDOWN}, {WM_RBUTTONUP}, {WM_CONTEXTMENU}},
              "Down R 16 100,200; Up R 16 100,200"},
        V4Row{"ShiftF10AfterARightClick",
              {{WM_RBUTTONDOWN}, {WM_RBUTTONUP}, {WM_CONTEXTMENU}, {WM_CONTEXTMENU}},
              "Down R 16 100,200; Up R 16 100,200; KeyMenu 1200,780"},
        V4Row{"ShiftF10", {{WM_CONTEXTMENU}}, "KeyMenu 1200,780"},
        V4Row{"Middle", {{WM_MBUTTONDOWN}, {WM_MBUTTONUP}}, "Down M 32 100,200; Up M 32 100,200"},
        V4Row{"Enter", {{NIN_KEYSELECT, 5000}}, "KeySelect 1200,780"},
        V4Row{"OneEnterSentTwice",
              {{NIN_KEYSELECT, 5000}, {NIN_KEYSELECT, 5004}},
              "KeySelect 1200,780"},
        V4Row{"TwoPresses",
              {{NIN_KEYSELECT, 5000}, {NIN_KEYSELECT, 5004}, {NIN_KEYSELECT, 5180}},
              "KeySelect 1200,780; KeySelect 1200,780"},
        V4Row{"OneEnterSentTwiceAsTheTickWraps",
              {{NIN_KEYSELECT, -10}, {NIN_KEYSELECT, 20}},
              "KeySelect 1200,780"},
        V4Row{"TheFirstPressAtTickZero", {{NIN_KEYSELECT, 0}}, "KeySelect 1200,780"},
        V4Row{"PopupOpenAndClose", {{NIN_POPUPOPEN}, {NIN_POPUPCLOSE}}, ""},
        V4Row{"Balloon", {{NIN_BALLOONSHOW}, {NIN_BALLOONUSERCLICK}}, "BShow; BClick"},
        V4Row{"AnotherIcon",
              {{WM_LBUTTONDOWN, 0, true}, {NIN_KEYSELECT, 0, true}, {WM_CONTEXTMENU, 0, true}},
              ""},
        V4Row{"Disabled", {{WM_LBUTTONDOWN}, {NIN_KEYSELECT}, {WM_CONTEXTMENU}}, "", false}),
    [](const testing::TestParamInfo<V4Row>& info) { return info.param.name; });

// An icon reads the form of the version the shell took for it, and only that form.
TEST_F(TrayTest, CallbacksAreReadByTheVersionTheShellTook) {
    // At first the shell takes only the older version, so a version-4 message is not read and an
    // older one is. After WM_TASKBARCREATED, with the shell now taking version 4 and its list of
    // icons emptied, the icon is added again under version 4 and the older form is no longer read.
    TProbeIcon icon(app.get());
    EventLog log(icon);
    icon.SetBehavior(bhVista);
    FakeShell::newestVersion = NOTIFYICON_VERSION;
    icon.SetIconVisible(true);
    const WPARAM anchor = MAKEWPARAM(1200, 780);
    const UINT id = icon.IconData.uID;
    SendMessageW(icon.Handle(), WM_TRAYCALLBACK, anchor, MAKELPARAM(WM_LBUTTONDOWN, id));
    EXPECT_EQ(log.Take(), "") << "version 4 was refused";
    Callback(icon, WM_RBUTTONUP);
    EXPECT_EQ(log.Take(), "Up R 16 100,200") << "the older form, as version 0 sends it";

    // A shell that takes version 4 after its restart.
    FakeShell::newestVersion = NOTIFYICON_VERSION_4;
    FakeShell::added.clear();
    SendMessageW(app->Handle(), WM_TASKBARCREATED, 0, 0);
    Callback(icon, WM_LBUTTONDOWN);
    EXPECT_EQ(log.Take(), "");
    SendMessageW(icon.Handle(), WM_TRAYCALLBACK, anchor, MAKELPARAM(WM_LBUTTONDOWN, id));
    EXPECT_EQ(log.Take(), "Down L 8 100,200");
}

TEST_F(TrayTest, ShiftStateComesFromTheKeysAndTheMessageButton) {
    // 13 is 8 for the message's left button plus 5 for Shift and Control. The move gives 2 for Alt
    // alone, so a left button held in the key state adds nothing.
    TProbeIcon icon(app.get());
    EventLog log(icon);
    FakeShell::keysDown = {VK_SHIFT, VK_CONTROL};
    Callback(icon, WM_LBUTTONDOWN);
    FakeShell::keysDown = {VK_MENU, VK_LBUTTON};
    Callback(icon, WM_MOUSEMOVE);
    EXPECT_EQ(log.Take(), "Down L 13 100,200; Move 2 100,200");
}

struct ClickRow {
    std::string name;
    bool withDblClick;
    std::vector<UINT> gesture; // 0 stands for waiting past the double-click time
    std::string expected;
};

class TrayClicks : public TrayTest, public testing::WithParamInterface<ClickRow> {};

TEST_P(TrayClicks, ClickAndDoubleClickSequences) {
    // Moves are switched off so that only clicks are logged; the wait after the last step lets a
    // Click still held back be raised before the log is read.
    const ClickRow& row = GetParam();
    TProbeIcon icon(app.get());
    EventLog log(icon, row.withDblClick);
    icon.OnMouseMove = nullptr;
    for (UINT step : row.gesture) {
        if (step)
            Callback(icon, step);
        else
            PumpFor(GetDoubleClickTime() + 200);
    }
    PumpFor(GetDoubleClickTime() + 200);
    EXPECT_EQ(log.Take(), row.expected);
}

// Without OnDblClick, Click comes at once, between Down and Up, and a double-click gives only a
// second Up. With OnDblClick, Click is held back until the double-click time passes, so it follows
// Up, and a double-click raises Dbl in its place. A button held past the double-click time raises
// Click before its release, even with the handler.
INSTANTIATE_TEST_SUITE_P(
    Table, TrayClicks,
    testing::Values(ClickRow{"Single",
                             false,
                             {WM_LBUTTONDOWN, WM_LBUTTONUP},
                             "Down L 8 100,200; Click; Up L 8 100,200"},
                    ClickRow{"Double",
                             false,
                             {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP},
                             "Down L 8 100,200; Click; Up L 8 100,200; Up L 8 100,200"},
                    ClickRow{"Held",
                             false,
                             {WM_LBUTTONDOWN, 0, WM_LBUTTONUP},
                             "Down L 8 100,200; Click; Up L 8 100,200"},
                    ClickRow{"SingleWithDblClickHandler",
                             true,
                             {WM_LBUTTONDOWN, WM_LBUTTONUP},
                             "Down L 8 100,200; Up L 8 100,200; Click"},
                    ClickRow{"DoubleWithDblClickHandler",
                             true,
                             {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP},
                             "Down L 8 100,200; Up L 8 100,200; Dbl; Up L 8 100,200"},
                    ClickRow{"HeldWithDblClickHandler",
                             true,
                             {WM_LBUTTONDOWN, 0, WM_LBUTTONUP},
                             "Down L 8 100,200; Click; Up L 8 100,200"}),
    [](const testing::TestParamInfo<ClickRow>& info) { return info.param.name; });

// The exit is told by the owner, who sees the pointer's moves, or found by a look at the cursor;
// the icon runs no timer of its own while the cursor rests on it.
TEST_F(TrayTest, EnterAndExitFollowThePointerWithNoTimerWhileInside) {
    // The square around 100,200 is 16 wide, so 104,203 is inside and 140,200 outside. Timers are
    // counted before and after the moves to show that entering starts none, and two PointerLeft
    // calls raise a single Exit.
    TProbeIcon icon(app.get());
    EventLog log(icon);
    icon.OnMouseMove = nullptr;
    const auto timers = [] { return TimerHandler()->ActiveCount; };
    const std::uint32_t idle = timers();
    icon.SetWantEnterExitEvents(true);
    Callback(icon, WM_MOUSEMOVE);
    Callback(icon, WM_MOUSEMOVE);
    EXPECT_EQ(timers(), idle);
    FakeShell::cursor = {104, 203};
    icon.CheckPointer();
    EXPECT_EQ(log.Take(), "Enter") << "a cursor still on the icon stays inside";
    icon.PointerLeft();
    icon.PointerLeft();
    EXPECT_EQ(log.Take(), "Exit") << "told once";
    Callback(icon, WM_MOUSEMOVE);
    EXPECT_EQ(log.Take(), "Enter");
    FakeShell::cursor = {140, 200};
    icon.CheckPointer();
    EXPECT_EQ(log.Take(), "Exit");

    // Switched off while inside: no exit however the pointer goes, until switched on again.
    FakeShell::cursor = {100, 200};
    Callback(icon, WM_MOUSEMOVE);
    // Switched off while inside. The move to 300,300 is still recorded, so once switched on again
    // the check at 5,5 is measured against 300,300 and reports Exit.
    icon.SetWantEnterExitEvents(false);
    FakeShell::cursor = {300, 300};
    Callback(icon, WM_MOUSEMOVE);
    icon.PointerLeft();
    icon.CheckPointer();
    EXPECT_EQ(log.Take(), "Enter");
    icon.SetWantEnterExitEvents(true);
    FakeShell::cursor = {5, 5};
    icon.CheckPointer();
    EXPECT_EQ(log.Take(), "Exit") << "measured from the last movement, recorded while switched off";
}

// Where the icon is: the shell's rectangle where it answers; else a square of the icon's size
// around the last movement, and a shell that cannot tell (Wine) is not asked again.
TEST_F(TrayTest, TheIconsBoundsComeFromTheShellWhereItCanTell) {
    // around is the 16-wide square about the movement at 100,200. A shell answer other than S_OK
    // falls back to it: after E_FAIL the shell is asked again on the next lookup, after E_NOTIMPL
    // it is not, and without the call it is never asked. askedForTwo counts shell calls over two
    // lookups.
    const RECT around{92, 192, 108, 208};
    const struct {
        const char* name;
        bool hasCall;
        HRESULT answer;
        RECT expected;
        int askedForTwo;
    } rows[] = {
        {"Windows 7 and later", true, S_OK, {60, 70, 84, 94}, 2},
        {"icon not found for now", true, E_FAIL, around, 2},
        {"not implemented", true, E_NOTIMPL, around, 1},
        {"Vista: no such call", false, S_OK, around, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TProbeIcon icon(app.get());
        TrayPlatform.GetRect = row.hasCall ? FakeShell::GetRect : nullptr;
        FakeShell::boundsAnswer = row.answer;
        FakeShell::bounds = {60, 70, 84, 94};
        FakeShell::boundsAsked = 0;
        Callback(icon, WM_MOUSEMOVE);
        const RECT bounds = icon.IconBounds();
        EXPECT_TRUE(EqualRect(&row.expected, &bounds))
            << bounds.left << "," << bounds.top << "," << bounds.right << "," << bounds.bottom;
        icon.IconBounds();
        EXPECT_EQ(FakeShell::boundsAsked, row.askedForTwo);
    }
}

// Version 4 tells where the pointer was over the icon. The callback may be handled once the
// cursor has gone on (it comes through the queue): the square stays around the shell's point.
TEST_F(TrayTest, WithVersion4TheSquareIsAroundThePointTheShellReported) {
    // The anchor 1270,790 with 8 on either side gives 1262,782 to 1278,798; the cursor at 400,300
    // when the message is handled is not used.
    TProbeIcon icon(app.get());
    icon.SetBehavior(bhVista);
    icon.SetIconVisible(true);
    FakeShell::cursor = {400, 300};
    SendMessageW(icon.Handle(), WM_TRAYCALLBACK, MAKEWPARAM(1270, 790),
                 MAKELPARAM(WM_MOUSEMOVE, icon.IconData.uID));
    const RECT expected{1262, 782, 1278, 798};
    const RECT bounds = icon.IconBounds();
    EXPECT_TRUE(EqualRect(&expected, &bounds))
        << bounds.left << "," << bounds.top << "," << bounds.right << "," << bounds.bottom;
}

TEST_F(TrayTest, DisabledIconRecordsNoMovement) {
    // The move made while disabled is not recorded, so the square stays about 100,200 and the
    // cursor at 150,150 lies outside it, giving Exit.
    TProbeIcon icon(app.get());
    EventLog log(icon);
    icon.OnMouseMove = nullptr;
    icon.SetWantEnterExitEvents(true);
    Callback(icon, WM_MOUSEMOVE);
    icon.Enabled = false;
    FakeShell::cursor = {150, 150};
    Callback(icon, WM_MOUSEMOVE);
    icon.CheckPointer();
    EXPECT_EQ(log.Take(), "Enter; Exit");
}

// Records where it would be shown instead of showing, counts default-item clicks, and lets the
// test switch AutoPopup.
class FakeMenu : public TPopupMenu {
public:
    FakeMenu() : TPopupMenu(nullptr, false) {}
    bool autoPopup = true;
    TComponent* component = nullptr;
    std::vector<POINT> shown;
    int defaultClicks = 0;
    bool AutoPopup() const override { return autoPopup; }
    void SetPopupComponent(TComponent* c) override { component = c; }
    void Popup(int X, int Y) override { shown.push_back({X, Y}); }
    void ClickDefaultItem() override { ++defaultClicks; }
};

TEST_F(TrayTest, MenuOpensAtTheCursorAfterTheButtonDown) {
    // OnMouseDown records how many menus had been shown when it ran, so 0 shows the handler runs
    // before the menu opens. The menu opens at the cursor, 100,200, with the icon as its popup
    // component, and not at all once AutoPopup is false.
    TProbeIcon icon(app.get());
    FakeMenu menu;
    int downsBeforePopup = -1;
    icon.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        downsBeforePopup = int(menu.shown.size());
    };
    icon.Popup(1, 1);
    EXPECT_TRUE(menu.shown.empty()) << "no menu assigned yet";
    icon.PopupMenu = &menu;
    Callback(icon, WM_LBUTTONDOWN);
    EXPECT_TRUE(menu.shown.empty()) << "the left button opens it only with LeftPopup";
    Callback(icon, WM_RBUTTONDOWN);
    ASSERT_EQ(menu.shown.size(), 1u);
    EXPECT_EQ(downsBeforePopup, 0);
    EXPECT_EQ(menu.shown[0].x, 100);
    EXPECT_EQ(menu.shown[0].y, 200);
    EXPECT_EQ(menu.component, &icon);
    icon.LeftPopup = true;
    Callback(icon, WM_LBUTTONDOWN);
    EXPECT_EQ(menu.shown.size(), 2u);
    menu.autoPopup = false;
    Callback(icon, WM_RBUTTONDOWN);
    EXPECT_EQ(menu.shown.size(), 2u);
}

TEST_F(TrayTest, DoubleClickChoosesTheMenuDefaultUnlessTheLeftButtonOpensIt) {
    // With LeftPopup the left button belongs to the menu, so a double-click no longer chooses its
    // default item.
    TProbeIcon icon(app.get());
    FakeMenu menu;
    icon.PopupMenu = &menu;
    Callback(icon, WM_LBUTTONDBLCLK);
    EXPECT_EQ(menu.defaultClicks, 1);
    icon.LeftPopup = true;
    Callback(icon, WM_LBUTTONDBLCLK);
    EXPECT_EQ(menu.defaultClicks, 1);
}

// Notes whether a menu is on screen a moment after the test's thread enters a modal loop,
// and ends that menu.
struct TMenuWatch {
    static inline bool seen = false;
    // A thread timer with no window is dispatched by the menu's own modal loop, so Look runs while
    // the menu is open; once it sees the menu it stops itself and ends the menu.
    static void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD) {
        if (hx::e2e::OpenMenu()) {
            seen = true;
            KillTimer(nullptr, id);
            EndMenu();
        }
    }
    // The timer starts when the watch is built and fires every 50 ms; the destructor stops it if
    // the menu never appeared.
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Look);
    ~TMenuWatch() { KillTimer(nullptr, timer); }
};

TEST_F(TrayTest, TheToolkitMenuOpensOnARightPressAndGivesItsDefaultToADoubleClick) {
    // Items b and c are both default, and the double-click chooses only b, the first. The right
    // press enters the menu's modal loop, which the watch ends, so no menu is left open
    // afterwards.
    TProbeIcon icon(app.get());
    TPopupMenu menu(app.get(), false);
    std::string clicked;
    for (const wchar_t* caption : {L"a", L"b", L"c"}) {
        auto* item = new TMenuItem(&menu);
        item->Caption = caption;
        item->Default = caption[0] != L'a';
        item->OnClick = [&clicked, caption](TObject*) { clicked += char(caption[0]); };
        menu.Add(item);
    }
    icon.PopupMenu = &menu;
    Callback(icon, WM_LBUTTONDBLCLK);
    EXPECT_EQ(clicked, "b") << "the first default item, once";

    TMenuWatch::seen = false;
    {
        TMenuWatch watch;
        Callback(icon, WM_RBUTTONDOWN);
    }
    EXPECT_TRUE(TMenuWatch::seen);
    EXPECT_EQ(menu.PopupComponent(), &icon);
    EXPECT_EQ(hx::e2e::OpenMenu(), nullptr);

    // A menu that goes first leaves the icon without one.
    {
        // A menu destroyed while assigned clears the icon's PopupMenu, so the icon is not left
        // pointing at it.
        TPopupMenu shortLived(app.get(), false);
        icon.PopupMenu = &shortLived;
    }
    EXPECT_EQ(icon.PopupMenu, nullptr);
}

TEST_F(TrayTest, CallbacksForIconsThatAreGoneAreIgnored) {
    // The identifier of a deleted icon and one 100 above the live icon's both name no present
    // icon, so neither message reaches the live icon's handlers.
    TProbeIcon live(app.get());
    EventLog log(live);
    auto* gone = new TProbeIcon(app.get());
    const UINT goneId = gone->IconData.uID;
    EXPECT_NE(goneId, live.IconData.uID);
    delete gone;
    SendMessageW(live.Handle(), WM_TRAYCALLBACK, goneId, WM_LBUTTONDOWN);
    SendMessageW(live.Handle(), WM_TRAYCALLBACK, live.IconData.uID + 100, WM_LBUTTONDOWN);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(TrayTest, AHandlerMayFreeItsIcon) {
    // The handler deletes its icon inside the very message that called it; with that last icon
    // gone, TrayHandler() is null and the window destroyed once the message returns.
    auto* icon = new TProbeIcon(app.get());
    icon->OnMouseDown = [](TObject* sender, TMouseButton, TShiftState, int, int) {
        delete static_cast<TTrayIcon*>(sender);
    };
    const HWND window = icon->Handle();
    const UINT id = icon->IconData.uID;
    SendMessageW(window, WM_TRAYCALLBACK, id, WM_LBUTTONDOWN);
    EXPECT_EQ(TrayHandler(), nullptr);
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
