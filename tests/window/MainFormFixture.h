/*
 * Builds a main window the way the program does, over the fake endpoint that FakeEndpointFixture
 * supplies. SetUp makes the application and points SettingsFolder at a new temporary folder named
 * from the process id and tick count. TearDown destroys the application first, then releases the
 * endpoint and removes that folder. Tests set the fake device with SetDevice, then call Create,
 * which zeroes the write counters so that creation's own writes are not counted. State,
 * DevicePercent and Writes then read the device back.
 */
#pragma once
// A main window built as the program builds it, over the in-process fake device.
#include "audio/EndpointVolume.h"
#include "audio/Percent.h"
#include "desktop/Oriel.h"
#include "ui/Application.h"
#include "window/Main.h"

#include "tools/endpoint/FakeEndpointFixture.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <filesystem>
#include <memory>

class MainFormTest : public FakeEndpointFixture {
protected:
    using EndpointState = hx::endpoint::EndpointState;

    void SetUp() override {
        FakeEndpointFixture::SetUp();
        // When the base fixture failed fatally, setup stops here and app stays null.
        if (HasFatalFailure())
            return;
        app = std::make_unique<TApplication>();
        // The settings file of each test in a folder of its own.
        Folder = std::filesystem::temp_directory_path() /
                 (L"hxmain-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(GetTickCount()));
        std::filesystem::create_directories(Folder);
        SettingsFolder = Folder.wstring() + L"\\";
    }
    void TearDown() override {
        app.reset();
        ReleaseAudioEndpoint();
        FakeEndpointFixture::TearDown();
        std::filesystem::remove_all(Folder);
        SettingsFolder.clear();
    }
    void SetDevice(int percent, bool mute, int index = 0) {
        fake->Access([&](EndpointState& s) {
            s.Devices[index].Level = PercentToLevel(percent);
            s.Devices[index].Mute = mute;
        });
    }
    TMainForm* Create(std::vector<std::wstring> params = {}) {
        app->Params = std::move(params);
        auto* form = app->CreateForm<TMainForm>();
        ResetWrites();
        return form;
    }
    void ResetWrites() {
        fake->Access([](EndpointState& s) { s.LevelWrites = s.MuteWrites = 0; });
    }
    EndpointState State() { return fake->Snapshot(); }
    int DevicePercent(int index = 0) { return LevelToPercent(State().Devices[index].Level); }
    unsigned Writes() { return State().LevelWrites + State().MuteWrites; }

    std::unique_ptr<TApplication> app;
    std::filesystem::path Folder;
};
