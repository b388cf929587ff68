#include "shell/TaskBarList.h"

#include "shell/OleSysError.h"

namespace {
// Released by TaskbarListFree, which the program has run before its COM apartment ends.
TModuleComPtr<ITaskbarList> List("ShellTaskbarList");
bool ButtonAdded = false;
} // namespace

ITaskbarList* ShellTaskbarList() {
    return List.Get();
}

bool TaskbarButtonAdded() {
    return ButtonAdded;
}

void TaskbarListInit() {
    TComPtr<IUnknown> object;
    OleCheckCreation(CoCreateInstance(CLSID_TaskbarList, nullptr,
                                      CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                      object.PutVoid()),
                     CLSID_TaskbarList);
    TComPtr<ITaskbarList> list;
    OleCheckCreation(object->QueryInterface(IID_ITaskbarList, list.PutVoid()), CLSID_TaskbarList);
    List = std::move(list);
    ButtonAdded = false;
}

void TaskbarListFree() {
    List.Reset();
    ButtonAdded = false;
}

// The list is initialised before every add and delete: the shell may have restarted since.
void TaskbarAddButton(HWND window) {
    if (!List || ButtonAdded)
        return;
    List->HrInit();
    List->AddTab(window);
    List->ActivateTab(window);
    ButtonAdded = true;
}

void TaskbarDeleteButton(HWND window) {
    if (!List)
        return;
    List->HrInit();
    List->DeleteTab(window);
    ButtonAdded = false;
}
