#pragma once
// Records how the windows of watched controls end: each window's last message (WM_NCDESTROY),
// in the order the system delivers them, and whether its control had let go of the handle
// once the message was handled. A control that still holds it afterwards would hand a
// destroyed handle, which the system may give another window, to every later call.
#include "ui/Controls.h"
#include "ui/Owners.h"

#include <map>
#include <string>
#include <vector>

class TWindowEnds {
public:
    explicit TWindowEnds(std::vector<std::wstring>& log)
        : FLog(log),
          FHook(SetWindowsHookExW(WH_CALLWNDPROCRET, Returned, nullptr, GetCurrentThreadId())) {
        Current = this;
    }
    ~TWindowEnds() { Current = nullptr; }
    TWindowEnds(const TWindowEnds&) = delete;
    TWindowEnds& operator=(const TWindowEnds&) = delete;

    bool Hooked() const { return FHook != nullptr; }
    // Watched windows whose end has not been seen yet.
    size_t Waiting() const { return FWatched.size(); }
    // The control and, all the way down, every control it owns, each logged under its Name.
    void WatchAll(TComponent* root) {
        if (const TWinControl* control = root->AsWinControl(); control && control->Handle())
            FWatched[control->Handle()] = control;
        for (TComponent* owned : root->Components())
            WatchAll(owned);
    }

private:
    static LRESULT CALLBACK Returned(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_NCDESTROY && Current)
            Current->Ended(call->hwnd);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    void Ended(HWND window) {
        const auto it = FWatched.find(window);
        if (it == FWatched.end())
            return;
        // The control is still whole enough here: its window ends no later than its own end.
        FLog.push_back(it->second->Name +
                       (it->second->Handle() ? L" gone, handle still held" : L" gone"));
        FWatched.erase(it);
    }

    static inline TWindowEnds* Current = nullptr;
    std::vector<std::wstring>& FLog;
    std::map<HWND, const TWinControl*> FWatched;
    TOwnedHook FHook;
};
