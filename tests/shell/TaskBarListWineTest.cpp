/*
 * Tests the taskbar-list module against a logging double: SetUp registers TTaskbarListFactory for
 * CLSID_TaskbarList in this thread's apartment, so the objects the module obtains are doubles that
 * record each call in Log and keep LiveObjects equal to the number alive. Tests drive init, add,
 * delete and free, then compare the log, the added flag and the live count; failure cases set the
 * factory's fields to refuse creation or to answer without the list interface.
 */
#include "shell/OleSysError.h"
#include "shell/TaskBarList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Shared by all doubles and cleared in SetUp; each entry names one call the module made on a
// double.
Calls Log;
int LiveObjects = 0;

// Stands in for the shell's object; logs the calls and counts live instances.
class TTaskbarListDouble final : public ITaskbarList {
public:
    explicit TTaskbarListDouble(bool isList) : FIsList(isList) { ++LiveObjects; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        // A double made with isList false answers only IUnknown, which produces the "no taskbar
        // list interface" failure.
        if (iid != IID_IUnknown && !(FIsList && iid == IID_ITaskbarList))
            return E_NOINTERFACE;
        *object = static_cast<ITaskbarList*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefs; }
    // At zero the object deletes itself and LiveObjects drops, so a leaked or extra reference
    // shows in the tests' counts.
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG refs = --FRefs;
        if (refs == 0) {
            --LiveObjects;
            delete this;
        }
        return refs;
    }
    HRESULT STDMETHODCALLTYPE HrInit() override { return Logged("HrInit"); }
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return Logged("AddTab"); }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return Logged("DeleteTab"); }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return Logged("ActivateTab"); }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return Logged("SetActiveAlt"); }

private:
    // Failing results must change nothing in the module's bookkeeping.
    static HRESULT Logged(const char* call) {
        Log.push_back(call);
        return E_FAIL;
    }
    ULONG FRefs = 1;
    bool FIsList;
};

class TTaskbarListFactory : public IClassFactory {
public:
    HRESULT CreateResult = S_OK;
    bool MakesList = true;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // The factory is a fixture member, not on the heap, so its counts are fixed numbers and no
    // Release frees it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** object) override {
        *object = nullptr;
        if (FAILED(CreateResult))
            return CreateResult;
        // Traced: the new object starts at 1, a successful query raises it to 2 and the Release
        // leaves the caller's 1; a refused query leaves 1, which the Release takes to 0, deleting
        // it.
        auto* created = new TTaskbarListDouble(MakesList);
        const HRESULT result = created->QueryInterface(iid, object);
        created->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

class TaskBarListWine : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        // While registered, requests for CLSID_TaskbarList in this process get their objects from
        // Factory.
        ASSERT_EQ(CoRegisterClassObject(CLSID_TaskbarList, &Factory, CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &FCookie),
                  S_OK);
        Log.clear();
        LiveObjects = 0;
    }
    void TearDown() override {
        // Freeing first lets the expectation see whether the module released its object before the
        // factory goes.
        TaskbarListFree();
        EXPECT_EQ(LiveObjects, 0);
        CoRevokeClassObject(FCookie);
        CoUninitialize();
    }
    TTaskbarListFactory Factory;
    HWND Window = reinterpret_cast<HWND>(0x1234);

private:
    DWORD FCookie = 0;
};

TEST_F(TaskBarListWine, NothingHappensWithoutTheObject) {
    // Before any init the module holds no object, so these calls reach nothing and leave the flag
    // clear.
    TaskbarAddButton(Window);
    TaskbarDeleteButton(Window);
    EXPECT_FALSE(TaskbarButtonAdded());
    TaskbarListInit();
    TaskbarAddButton(Window);
    TaskbarListFree();
    EXPECT_EQ(ShellTaskbarList(), nullptr);
    EXPECT_EQ(LiveObjects, 0);
    // Drops the calls made by the init-add pair above, so the check below covers only calls made
    // after the free.
    Log.clear();
    // Even after a button had been added.
    TaskbarAddButton(Window);
    TaskbarDeleteButton(Window);
    EXPECT_TRUE(Log.empty());
    EXPECT_FALSE(TaskbarButtonAdded());
}

struct SequenceCase {
    const char* Name;
    const char* Steps; // a add, d delete, i init again
    Calls Expected;
    bool AddedAfter;
};

// Across the cases: an add runs only while the flag is clear, each add or delete that runs starts
// with HrInit, and a delete runs even with nothing added.
TEST_F(TaskBarListWine, CallSequences) {
    const SequenceCase cases[] = {
        {"add twice", "aa", {"HrInit", "AddTab", "ActivateTab"}, true},
        {"add delete add",
         "ada",
         {"HrInit", "AddTab", "ActivateTab", "HrInit", "DeleteTab", "HrInit", "AddTab",
          "ActivateTab"},
         true},
        {"delete with nothing added", "d", {"HrInit", "DeleteTab"}, false},
        {"init again clears the flag",
         "aia",
         {"HrInit", "AddTab", "ActivateTab", "HrInit", "AddTab", "ActivateTab"},
         true},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TaskbarListInit();
        Log.clear();
        for (const char* step = c.Steps; *step; ++step) {
            if (*step == 'a')
                TaskbarAddButton(Window);
            else if (*step == 'd')
                TaskbarDeleteButton(Window);
            else
                TaskbarListInit();
        }
        EXPECT_EQ(Log, c.Expected);
        EXPECT_EQ(TaskbarButtonAdded(), c.AddedAfter);
        // A second init released the object it replaced.
        EXPECT_EQ(LiveObjects, 1);
        TaskbarListFree();
        EXPECT_FALSE(TaskbarButtonAdded());
    }
}

const wchar_t* const ClassIdText = L"{56FDF344-FD6D-11D0-958A-006097C9A090}";

struct FailureCase {
    const char* Name;
    HRESULT CreateResult;
    bool MakesList;
    HRESULT Raised;
};

TEST_F(TaskBarListWine, CreationFailuresRaiseAndChangeNothing) {
    TaskbarListInit();
    TaskbarAddButton(Window);
    // The object from the successful init; each failed init must leave this same pointer in place.
    ITaskbarList* const held = ShellTaskbarList();
    const FailureCase cases[] = {
        {"creation refused", E_OUTOFMEMORY, true, E_OUTOFMEMORY},
        {"no taskbar list interface", S_OK, false, E_NOINTERFACE},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Factory.CreateResult = c.CreateResult;
        Factory.MakesList = c.MakesList;
        try {
            TaskbarListInit();
            ADD_FAILURE() << "no error raised";
        } catch (const EOleSysError& error) {
            EXPECT_EQ(error.ErrorCode(), c.Raised);
            const std::wstring system = SystemErrorMessage(c.Raised);
            EXPECT_FALSE(system.empty());
            EXPECT_NE(error.Message().find(system), std::wstring::npos);
            EXPECT_NE(error.Message().find(ClassIdText), std::wstring::npos);
            EXPECT_NE(std::string(error.what()).find("56FDF344"), std::string::npos);
        }
        EXPECT_EQ(ShellTaskbarList(), held);
        EXPECT_TRUE(TaskbarButtonAdded());
        // The temporary object of the refused query was released.
        EXPECT_EQ(LiveObjects, 1);
    }
}

// The fallback is expected exactly as shown: the word Error and the code as eight upper-case hex
// digits after 0x.
TEST(SystemErrorMessage, SystemTextWithoutLineBreakOrAFallbackWithTheNumber) {
    // A code that every system has a text for; the text ends with a line break there.
    const std::wstring known = SystemErrorMessage(E_OUTOFMEMORY);
    ASSERT_FALSE(known.empty());
    EXPECT_NE(known.back(), L'\n');
    EXPECT_EQ(known.find(L"0x"), std::wstring::npos);
    EXPECT_EQ(SystemErrorMessage(static_cast<HRESULT>(0xA0B0C0D0)), L"Error 0xA0B0C0D0");
}

// A plain TEST never calls CoInitialize, and each fixture above ends its apartment in TearDown, so
// creation fails here.
TEST(TaskBarListWithoutApartment, InitRaisesTheSystemsReason) {
    try {
        TaskbarListInit();
        ADD_FAILURE() << "no error raised";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.ErrorCode(), CO_E_NOTINITIALIZED);
    }
    // A failed first init leaves the module holding no object.
    EXPECT_EQ(ShellTaskbarList(), nullptr);
}

} // namespace
