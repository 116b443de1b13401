// ctest: lock
#include "framework/Profile.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <memory>
#include <vector>

namespace {
// The deletions in SetUp and TearDown and the expected root path spell this name out again, so all
// of them must change together.
const char kCompany[] = "KYZL Test Company";
const char kApp[] = "ProfileTest";

class ProfileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an aborted earlier run may have left, since TearDown would not have run
        // then. SHDeleteKeyA also removes subkeys, which nested sections need.
        SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\KYZL Test Company");
        m_profile.SetRoot(kCompany, kApp);
    }
    void TearDown() override { SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\KYZL Test Company"); }

    // A raw value written straight to the registry, to read it back through the profile.
    void Raw(const char* section, const char* entry, DWORD type, const void* data, DWORD size)
    {
        CString path = m_profile.GetRoot();
        // An empty section stands for the root key itself, so no trailing backslash is added.
        if (*section) path += CString("\\") + section;
        HKEY key;
        // Opens the key or creates it with any missing parents. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
        // The size goes through unchanged, which lets a test store a string without its
        // terminating zero or a value with no bytes at all.
        EXPECT_EQ(RegSetValueExA(key, entry, 0, type, (const BYTE*)data, size), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    bool KeyExists(const CString& path)
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }
    std::vector<BYTE> Binary(const char* section, const char* entry, BOOL* ok)
    {
        // Starts from a non-null pointer and a non-zero size, so the checks below can tell that a
        // failed GetBinary really resets both.
        BYTE* data = reinterpret_cast<BYTE*>(1);
        UINT bytes = 99;
        *ok = m_profile.GetBinary(section, entry, &data, &bytes);
        // The buffer belongs to the caller and is released with delete[], on every way out of this
        // method.
        std::unique_ptr<BYTE[]> owned(data);
        if (!*ok) {
            EXPECT_EQ(data, nullptr);
            EXPECT_EQ(bytes, 0u);
            return {};
        }
        return std::vector<BYTE>(data, data + bytes);
    }

    CProfile m_profile;
};
}

TEST_F(ProfileTest, RoundTripsInNestedSectionsAndTheKeyItself)
{
    const char* sections[] = {"", "Settings", "ConnectionProgram\\0", "ConnectionProgram\\12"};
    std::vector<BYTE> blob(300);
    // The cast keeps the low byte: i = 37 gives 259, stored as 3. Over 300 entries every byte
    // value occurs, zeros included, so a blob treated as text would be cut short.
    for (size_t i = 0; i < blob.size(); ++i) blob[i] = (BYTE)(i * 7);
    const CString longText(std::string(3000, 'q').c_str());
    int n = 0;
    for (const char* s : sections) {
        // The first section gets -5, the next ones INT_MIN + 2, + 3 and + 4, so each holds its own
        // value and large negative numbers are covered.
        int value = n++ == 0 ? -5 : INT_MIN + n;
        ASSERT_TRUE(m_profile.WriteInt(s, "Count", value)) << s;
        ASSERT_TRUE(m_profile.WriteString(s, "Name", CString("name in ") + s)) << s;
        ASSERT_TRUE(m_profile.WriteString(s, "Empty", "")) << s;
        ASSERT_TRUE(m_profile.WriteString(s, "Long", longText)) << s;
        ASSERT_TRUE(m_profile.WriteBinary(s, "Blob", blob.data(), (UINT)blob.size())) << s;
        EXPECT_EQ((int)m_profile.GetInt(s, "Count", 1), value) << s;
        EXPECT_EQ(m_profile.GetString(s, "Name", "none"), CString("name in ") + s) << s;
        // A stored empty string is a value, so the default must not replace it.
        EXPECT_EQ(m_profile.GetString(s, "Empty", "none"), "") << s;
        EXPECT_EQ(m_profile.GetString(s, "Long"), longText) << s;
        BOOL ok;
        EXPECT_EQ(Binary(s, "Blob", &ok), blob) << s;
        EXPECT_TRUE(ok);
    }
    // Each section is its own key, nested under the program's key; "" is that key itself.
    CString root = "Software\\KYZL Test Company\\ProfileTest";
    EXPECT_EQ(m_profile.GetRoot(), root);
    EXPECT_TRUE(KeyExists(root + "\\ConnectionProgram\\0"));
    EXPECT_TRUE(KeyExists(root + "\\ConnectionProgram\\12"));
    // The other sections wrote their own Count after this one, and the root's value must have
    // survived that.
    EXPECT_EQ((int)m_profile.GetInt("", "Count", 1), -5);
    EXPECT_EQ(m_profile.GetInt("ConnectionProgram", "Count", 77), 77u);  // the parent has none
    DWORD v = 0, size = sizeof v;
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, root, 0, KEY_READ, &key), ERROR_SUCCESS);
    // Reads past the profile class to check the stored form: a four-byte value whose bits, taken
    // as a signed int, give -5 again.
    EXPECT_EQ(RegQueryValueExA(key, "Count", nullptr, nullptr, (BYTE*)&v, &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ((int)v, -5);

    // Writing again replaces; a null string removes the value.
    EXPECT_TRUE(m_profile.WriteInt("Settings", "Count", 3));
    EXPECT_EQ(m_profile.GetInt("Settings", "Count", 0), 3u);
    EXPECT_TRUE(m_profile.WriteString("Settings", "Name", nullptr));
    EXPECT_EQ(m_profile.GetString("Settings", "Name", "gone"), "gone");
}

TEST_F(ProfileTest, DefaultsWhenMissingOrOfAnotherType)
{
    const DWORD four = 4;
    const BYTE fourBytes[4] = {4, 0, 0, 0};
    // The size counts the terminating zero: two digits and one more byte.
    Raw("Typed", "Text", REG_SZ, "12", 3);
    Raw("Typed", "Number", REG_DWORD, &four, sizeof four);
    Raw("Typed", "Bytes", REG_BINARY, fourBytes, sizeof fourBytes);
    Raw("Typed", "Short", REG_BINARY, fourBytes, 2);
    Raw("Typed", "NoBytes", REG_BINARY, fourBytes, 0);
    // Three bytes end before the X, so the reader has to stop at the stored size and return
    // exactly "abc".
    Raw("Typed", "Unterminated", REG_SZ, "abcXYZ", 3);  // stored without its zero
    Raw("Typed", "Expand", REG_EXPAND_SZ, "%TEMP%", 7);

    // One row holds what all three getters should make of the same entry; 9 and "dflt" are the
    // defaults passed in, so they mean that the value was refused or missing.
    struct Case {
        const char* section;
        const char* entry;
        // Only the REG_DWORD entry yields a number: neither the text "12" nor four binary bytes
        // are converted.
        UINT intResult;
        CString stringResult;
        bool binary;
    } cases[] = {
        {"Typed", "Text", 9, "12", false},
        {"Typed", "Number", 4, "dflt", false},
        {"Typed", "Bytes", 9, "dflt", true},
        {"Typed", "Short", 9, "dflt", true},
        {"Typed", "NoBytes", 9, "dflt", false},
        {"Typed", "Unterminated", 9, "abc", false},
        {"Typed", "Expand", 9, "%TEMP%", false},  // as stored
        {"Typed", "Missing", 9, "dflt", false},
        {"NoSuchSection", "Text", 9, "dflt", false},
        {"Typed\\Deeper", "Text", 9, "dflt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_profile.GetInt(c.section, c.entry, 9), c.intResult) << c.entry;
        EXPECT_EQ(m_profile.GetString(c.section, c.entry, "dflt"), c.stringResult) << c.entry;
        BOOL ok;
        // For a refused entry Binary also checks that the pointer and size were reset; the
        // zero-length value counts as refused.
        Binary(c.section, c.entry, &ok);
        EXPECT_EQ(!!ok, c.binary) << c.entry;
    }
    EXPECT_EQ(m_profile.GetString("Typed", "Missing"), "");  // a null default reads as empty
    // Reading creates nothing.
    EXPECT_FALSE(KeyExists(m_profile.GetRoot() + "\\NoSuchSection"));
}

TEST_F(ProfileTest, NothingIsReadOrWrittenBeforeARootIsSet)
{
    // Stored under the same root that fresh receives at the end, so the defaults read before then
    // come from the missing root, not from a missing value.
    m_profile.WriteInt("Settings", "Count", 5);
    CProfile fresh;
    EXPECT_FALSE(fresh.HasRoot());
    EXPECT_EQ(fresh.GetInt("Settings", "Count", 11), 11u);
    EXPECT_EQ(fresh.GetString("Settings", "Name", "d"), "d");
    EXPECT_FALSE(fresh.WriteInt("Settings", "Count", 1));
    EXPECT_FALSE(fresh.WriteString("Settings", "Name", "x"));
    BYTE b = 1;
    EXPECT_FALSE(fresh.WriteBinary("Settings", "Blob", &b, 1));
    // Both outputs start out set, so the checks after the call show that GetBinary clears them
    // even without a root.
    BYTE* data = &b;
    UINT bytes = 5;
    EXPECT_FALSE(fresh.GetBinary("Settings", "Blob", &data, &bytes));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(bytes, 0u);
    // With neither root nor section the path would be empty, which to the registry means
    // HKEY_CURRENT_USER itself, so this write must be refused as well.
    EXPECT_FALSE(fresh.WriteInt("", "Count", 1));
    EXPECT_FALSE(KeyExists("Settings"));  // nothing landed at the top of the user's hive

    fresh.SetRoot(kCompany, kApp);
    // The same object now finds the 5, so the earlier failures left no lasting state in it.
    EXPECT_EQ(fresh.GetInt("Settings", "Count", 11), 5u);
}
