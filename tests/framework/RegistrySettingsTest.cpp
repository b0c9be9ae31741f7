// The settings in the Windows registry, in the test run's own wine prefix:
// what is saved under the user's key is read back, by the program and by
// `reg query`, and the machine's key fills what the user's lacks.

#include "framework/Settings.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <windows.h>

namespace {

const wchar_t *const USER_KEY = L"Software\\Tovek";
const wchar_t *const MACHINE_KEY = L"SOFTWARE\\Tovek";

void setValue(HKEY root, const wchar_t *key, const wchar_t *name, DWORD type, const void *data, DWORD size) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(k, name, 0, type, static_cast<const BYTE *>(data), size), ERROR_SUCCESS);
    RegCloseKey(k);
}

void setDword(HKEY root, const wchar_t *key, const wchar_t *name, DWORD value) {
    setValue(root, key, name, REG_DWORD, &value, sizeof(value));
}

// The DWORD under the user's key; -1 when there is none of that type.
long long userDword(const wchar_t *name) {
    DWORD value = 0, size = sizeof(value), type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, USER_KEY, name, RRF_RT_ANY, &type, &value, &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return -1;
    return value;
}

std::string output(const char *command) {
    std::string text;
    FILE *pipe = _popen(command, "r");
    if (!pipe) return text;
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), pipe)) text += buffer;
    _pclose(pipe);
    return text;
}

class RegistrySettings : public ::testing::Test {
protected:
    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, USER_KEY);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, MACHINE_KEY);
        ASSERT_TRUE(platform::getSettingsPath(location, sizeof(location)));
        ASSERT_STREQ(location, "HKEY_CURRENT_USER\\Software\\Tovek");
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, USER_KEY);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, MACHINE_KEY);
    }
    char location[256];
};

TEST_F(RegistrySettings, WhatIsSavedUnderTheUserKeyIsReadBackAsDwords) {
    Settings first;
    EXPECT_FALSE(first.load(location));
    first.setInt("Width", 1280);
    first.setInt("WindowedLeft", -8);
    first.setBool("Fullscreen", true);
    ASSERT_TRUE(first.save(location));

    EXPECT_EQ(userDword(L"Width"), 1280);
    EXPECT_EQ(userDword(L"WindowedLeft"), 0xFFFFFFF8LL);
    // Anything outside the user's key is no place for them.
    EXPECT_FALSE(first.save("HKEY_LOCAL_MACHINE\\SOFTWARE\\Tovek"));
    std::string listed = output("reg query HKCU\\Software\\Tovek /v Width");
    EXPECT_NE(listed.find("REG_DWORD"), std::string::npos) << listed;
    EXPECT_NE(listed.find("0x500"), std::string::npos) << listed;

    Settings next;
    ASSERT_TRUE(next.load(location));
    EXPECT_EQ(next.getInt("width", 0), 1280);
    EXPECT_EQ(next.getInt("WindowedLeft", 0), -8);
    EXPECT_TRUE(next.getBool("Fullscreen", false));
    EXPECT_FALSE(next.hasChanges());
}

TEST_F(RegistrySettings, TheMachineKeyFillsWhatTheUserKeyLacksAndOnlyChangesAreWritten) {
    setDword(HKEY_CURRENT_USER, USER_KEY, L"MouseSpeed", 7);
    setDword(HKEY_LOCAL_MACHINE, MACHINE_KEY, L"mousespeed", 9);
    setDword(HKEY_LOCAL_MACHINE, MACHINE_KEY, L"RefreshRate", 60);
    // A value of another type is no setting.
    setValue(HKEY_CURRENT_USER, USER_KEY, L"Height", REG_SZ, L"768", 8);

    Settings s;
    ASSERT_TRUE(s.load(location));
    EXPECT_EQ(s.getInt("MouseSpeed", 5), 7);
    EXPECT_EQ(s.getInt("RefreshRate", 85), 60);
    EXPECT_EQ(s.getInt("Height", 600), 600);

    // Another instance changes a value meanwhile; this one changes another.
    setDword(HKEY_CURRENT_USER, USER_KEY, L"MouseSpeed", 3);
    s.setInt("MouseSpeed", 7);
    s.setInt("RefreshRate", 75);
    s.setInt("Height", 720);
    ASSERT_TRUE(s.save(location));
    EXPECT_EQ(userDword(L"MouseSpeed"), 3);
    EXPECT_EQ(userDword(L"RefreshRate"), 75);
    EXPECT_EQ(userDword(L"Height"), 720);
}

}  // namespace
