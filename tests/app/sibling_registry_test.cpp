// ctest: lock
// Registry values shared with the siblings: "FirstExec" read as -1 when missing, written and
// read back; the host's install path taken only as a string that fits, and the install folder
// cut from it; thousands of damaged values read without harm.
#include "app/SiblingRegistry.h"
#include "panes/AutoSearchDlg.h"
#include <gtest/gtest.h>
#include <random>

namespace {
void DeleteValue(const char* keyPath, const char* value)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        ::RegDeleteValueA(key, value);
        ::RegCloseKey(key);
    }
}

void SetRaw(const char* keyPath, const char* value, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(key, value, 0, type, (const BYTE*)data, size);
    ::RegCloseKey(key);
}
}  // namespace

TEST(SiblingRegistry, FirstExecMissingReadsMinusOneThenWhatWasWritten)
{
    DeleteValue(kFirstExecKey, "FirstExec");
    EXPECT_EQ(ReadFirstExec(), (DWORD)-1);
    WriteFirstExec(1);
    EXPECT_EQ(ReadFirstExec(), 1u);
    SetRaw(kFirstExecKey, "FirstExec", REG_SZ, "1", 2);
    EXPECT_EQ(ReadFirstExec(), (DWORD)-1) << "a value of another type counts as missing";
    DeleteValue(kFirstExecKey, "FirstExec");
}

TEST(SiblingRegistry, HostPathOnlyAsAStringThatFits)
{
    const std::string path = "C:\\Apps\\Host\\Host.exe";
    SetRaw(kHostPathKey, "Path", REG_SZ, path.c_str(), (DWORD)path.size() + 1);
    CString read;
    ASSERT_TRUE(ReadHostPath(read));
    EXPECT_EQ(read, CString(path.c_str()));

    std::string tooLong(300, 'a');
    SetRaw(kHostPathKey, "Path", REG_SZ, tooLong.c_str(), (DWORD)tooLong.size() + 1);
    EXPECT_FALSE(ReadHostPath(read));
    DWORD number = 7;
    SetRaw(kHostPathKey, "Path", REG_DWORD, &number, sizeof(number));
    EXPECT_FALSE(ReadHostPath(read));
    DeleteValue(kHostPathKey, "Path");
    EXPECT_FALSE(ReadHostPath(read));
}

TEST(SiblingRegistry, DamagedValuesAreReadWithoutHarm)
{
    std::mt19937 random(22);
    const DWORD types[] = {REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, 77};
    BYTE guard[300 + 16];
    for (int round = 0; round < 5000; ++round) {
        DWORD size = random() % 300;
        std::vector<BYTE> data(size);
        for (BYTE& b : data) b = (BYTE)(random() % 4 == 0 ? 0 : random() % 256);
        if (size && random() % 3 == 0) data.back() = 0;
        memset(guard, 0xA5, sizeof(guard));
        memcpy(guard, data.data(), size);
        DWORD type = types[random() % 6];
        CString out("unchanged");
        BOOL ok = HostStringFromValue(type, size ? guard : nullptr, size, out);
        if (!ok) {
            ASSERT_EQ(out, CString("unchanged"));
            continue;
        }
        ASSERT_TRUE(type == REG_SZ || type == REG_EXPAND_SZ);
        ASSERT_LE(size, 256u);
        ASSERT_LT(out.GetLength(), 256);
        ASSERT_EQ(memcmp(out.GetString(), data.data(), out.GetLength()), 0);
        ASSERT_EQ(strlen(out.GetString()), (size_t)out.GetLength());
        // The install folder is a start of the path ending in a backslash, or nothing.
        CString folder = InstallFolderFromHostPath(out);
        if (!folder.IsEmpty()) {
            ASSERT_EQ(strncmp(out.GetString(), folder.GetString(), folder.GetLength()), 0);
            ASSERT_EQ(folder[folder.GetLength() - 1], '\\');
        }
    }
}
