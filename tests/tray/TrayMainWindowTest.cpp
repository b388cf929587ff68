// The icon standing in for the application's main window, with a form of the test's own.
#include "TrayFixture.h"

#include "ui/Forms.h"

namespace {

// A main form that, like the program's, carries out its minimise command by minimising
// the application, and builds its tray icon as its layout would.
class TTrayTestForm : public TForm {
public:
    // Read by the form's constructor and its OnStartup handler, so a test sets them before Start
    // creates the form; the fixture's SetUp puts both back to their defaults.
    static inline bool ShowAtStart = true;
    static inline bool WithMinimizeHandler = false;

    // The window procedure is read before the icon exists, so OriginalProc holds the form's own;
    // Loaded comes last so the icon starts with MinimizeToTray and the handlers already set.
    explicit TTrayTestForm(TComponent* AOwner) : TForm(AOwner, Params()) {
        OriginalProc = GetWindowLongPtrW(Handle(), GWLP_WNDPROC);
        TrayIcon = new TProbeIcon(this);
        TrayIcon->MinimizeToTray = true;
        TrayIcon->OnStartup = [](TObject*, bool& show) { show = ShowAtStart; };
        if (WithMinimizeHandler)
            TrayIcon->OnMinimizeToTray = [this](TObject*) { ++MinimizeHandled; };
        TrayIcon->Loaded();
    }

    TProbeIcon* TrayIcon;
    LONG_PTR OriginalProc;
    int MinimizeHandled = 0;

protected:
    static TFormParams Params() {
        TFormParams p;
        p.ClassName = L"TTrayTestForm";
        p.Caption = L"Tray test";
        p.Left = p.Top = 100;
        p.ClientWidth = 160;
        p.ClientHeight = 100;
        return p;
    }
    // Minimising the application rather than the form is what the minimise tests rely on; the mask
    // drops the low four bits the system may add to the command.
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE) {
            Application->Minimize();
            return 0;
        }
        return TForm::WndProc(msg, wParam, lParam);
    }
};

class TrayMainWindow : public TrayTest {
protected:
    void SetUp() override {
        TrayTest::SetUp();
        TTrayTestForm::ShowAtStart = true;
        TTrayTestForm::WithMinimizeHandler = false;
    }
    // The form is shown only if the startup handler left ShowMainForm true, as a program's startup
    // would do, then messages are pumped for 50 ms so posted work is handled.
    TTrayTestForm* Start() {
        auto* form = app->CreateForm<TTrayTestForm>();
        if (app->ShowMainForm)
            form->Show();
        PumpFor(50);
        return form;
    }
};

TEST_F(TrayMainWindow, StartupHandlerKeepsTheMainFormHidden) {
    TTrayTestForm::ShowAtStart = false;
    TTrayTestForm* form = Start();
    // The handler set show to false, which is expected to reach the application's ShowMainForm and
    // keep the form from being shown.
    EXPECT_FALSE(app->ShowMainForm);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->TrayIcon->IconVisible()) << "the program decides when the icon shows";
}

TEST_F(TrayMainWindow, MinimisingTheApplicationHidesToTheTrayAndShowMainFormBringsItBack) {
    TTrayTestForm* form = Start();
    ASSERT_TRUE(app->ShowMainForm);
    ASSERT_TRUE(form->Visible());
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpFor(50);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsWindowVisible(app->Handle()));
    EXPECT_TRUE(form->TrayIcon->IconVisible());
    // The fake shell held nothing, so the only calls are the add that shows the icon and the
    // version that follows it.
    EXPECT_EQ(FakeShell::Messages(), (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION}))
        << "nothing before the add: the shell held no icon";

    form->TrayIcon->ShowMainForm();
    PumpFor(50);
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(IsIconic(form->Handle()));
    EXPECT_FALSE(IsIconic(app->Handle()));
}

TEST_F(TrayMainWindow, MinimiseHandlerTakesOverTheOwnersExactMinimiseCommand) {
    TTrayTestForm::WithMinimizeHandler = true;
    TTrayTestForm* form = Start();
    // A return of 1 shows the icon's procedure answered the command itself; the form's WndProc,
    // which returns 0, never saw it.
    EXPECT_EQ(SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0), 1);
    EXPECT_EQ(form->MinimizeHandled, 1);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsIconic(app->Handle())) << "swallowed: the application was not minimised";
    EXPECT_TRUE(form->TrayIcon->IconVisible());

    form->TrayIcon->ShowMainForm();
    // This command only reaches the form's WndProc, whose 0xFFF0 mask treats it as a minimise of
    // the application.
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE | 2, 0);
    EXPECT_EQ(form->MinimizeHandled, 1) << "low-order bits beside the command are not taken over";
}

TEST_F(TrayMainWindow, DestroyingTheIconPutsBackTheOwnersProcedure) {
    TTrayTestForm* form = Start();
    // While the icon exists its own procedure sits on the owner form in place of the one saved at
    // construction.
    EXPECT_NE(GetWindowLongPtrW(form->Handle(), GWLP_WNDPROC), form->OriginalProc);
    delete form->TrayIcon;
    EXPECT_EQ(GetWindowLongPtrW(form->Handle(), GWLP_WNDPROC), form->OriginalProc);
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpFor(50);
    EXPECT_TRUE(IsIconic(app->Handle())) << "nothing hides the form any more";
    EXPECT_TRUE(form->Visible());
}

// What the icon asks of the system's message filter, by the filters the system has.
struct FilterCalls {
    static inline std::vector<std::string> log;
    // Each call is logged as text so the expected strings can compare window handle, message,
    // action and whether an extended structure was passed; TRUE reports success to the caller.
    static BOOL WINAPI WindowFilter(HWND window, UINT message, DWORD action, void* extended) {
        log.push_back("window " + std::to_string(reinterpret_cast<UINT_PTR>(window)) + " " +
                      std::to_string(message) + " " + std::to_string(action) +
                      (extended ? " extended" : ""));
        return TRUE;
    }
    static BOOL WINAPI ProcessFilter(UINT message, DWORD flag) {
        log.push_back("process " + std::to_string(message) + " " + std::to_string(flag));
        return TRUE;
    }
};

// An elevated copy hears the shell's restart only if the window that takes it lets it through:
// that window alone on Windows 7 and later, the whole process on Vista, nothing before.
TEST_F(TrayTest, TheRestartAnnouncementPassesTheMessageFilter) {
    // The expected strings are built from this registered message, so a zero value would make
    // every case meaningless.
    ASSERT_NE(WM_TASKBARCREATED, 0u);
    const std::string window = std::to_string(reinterpret_cast<UINT_PTR>(app->Handle()));
    const std::string message = std::to_string(WM_TASKBARCREATED);
    // The action 1 is MSGFLT_ALLOW for the window-level call and MSGFLT_ADD for the process-level
    // one; with neither function present the log must stay empty.
    const struct {
        const char* name;
        TChangeWindowMessageFilterEx windowFilter;
        TChangeWindowMessageFilter processFilter;
        std::vector<std::string> expected;
    } cases[] = {
        {"Windows 7",
         FilterCalls::WindowFilter,
         FilterCalls::ProcessFilter,
         {"window " + window + " " + message + " 1"}},
        {"Vista", nullptr, FilterCalls::ProcessFilter, {"process " + message + " 1"}},
        {"XP", nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilterCalls::log.clear();
        TrayPlatform.MessageFilterEx = c.windowFilter;
        TrayPlatform.MessageFilter = c.processFilter;
        // Constructing the icon is enough to ask the filter, so each case swaps the function
        // pointers first and builds a fresh icon.
        TProbeIcon icon(app.get());
        EXPECT_EQ(FilterCalls::log, c.expected);
    }
    // The names looked up are the system's: this one has both.
    EXPECT_TRUE(TTrayPlatform{}.MessageFilterEx);
    EXPECT_TRUE(TTrayPlatform{}.MessageFilter);
}

} // namespace
