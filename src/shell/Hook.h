#pragma once
// The low-level mouse hook that turns the wheel over the tray icon into private messages, and
// tells when the pointer has gone off the icon.
#include "shell/TrayWheel.h"

#include <windows.h>

#include <functional>

// Where the icon is on the screen, asked for every move and turn the hook looks at, so icons that
// shifted under a resting pointer are seen at the next turn.
using TIconBounds = std::function<RECT()>;

// Installs the hook anew for target on every call, removing the one held before: Windows removes
// a low-level hook that once fails to answer in time, without a word, and the handle held then
// is stale. So such a loss costs at most one visit to the icon, and at most one hook is ever in.
// The hook runs on the calling thread, which must pump messages. A failed install leaves none.
// A part of a notch turned before, over the icon or on an earlier visit, is dropped.
void InstallWheelHook(HWND target, TIconBounds icon);
// Removes the hook if one is in.
void RemoveWheelHook();

// For inspection: the hook held, or null; the window it posts to, kept after a remove.
HHOOK WheelHook();
HWND WheelTarget();
