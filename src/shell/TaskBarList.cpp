#include "shell/TaskBarList.h"

#include "shell/OleSysError.h"

TComPtr<ITaskbarList> ShellTaskbarList;
bool TaskbarButtonAdded = false;

void TaskbarListInit() {
    TComPtr<IUnknown> object;
    OleCheckCreation(CoCreateInstance(CLSID_TaskbarList, nullptr,
                                      CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                      object.PutVoid()),
                     CLSID_TaskbarList);
    TComPtr<ITaskbarList> list;
    OleCheckCreation(object->QueryInterface(IID_ITaskbarList, list.PutVoid()), CLSID_TaskbarList);
    ShellTaskbarList = std::move(list);
    TaskbarButtonAdded = false;
}

void TaskbarListFree() {
    ShellTaskbarList.Reset();
    TaskbarButtonAdded = false;
}

// The list is initialised before every add and delete: the shell may have restarted since.
void TaskbarAddButton(HWND window) {
    if (!ShellTaskbarList || TaskbarButtonAdded)
        return;
    ShellTaskbarList->HrInit();
    ShellTaskbarList->AddTab(window);
    ShellTaskbarList->ActivateTab(window);
    TaskbarButtonAdded = true;
}

void TaskbarDeleteButton(HWND window) {
    if (!ShellTaskbarList)
        return;
    ShellTaskbarList->HrInit();
    ShellTaskbarList->DeleteTab(window);
    TaskbarButtonAdded = false;
}
