// ctest: lock
// Registry values shared with the siblings: "FirstExec" read as -1 when missing, written and
// read back; the host's install path taken only as a string that fits, and the install folder
// cut from it; the player's file and the host's slide interval; thousands of damaged values read
// without harm.
#include "app/SiblingLogic.h"
#include "app/SiblingRegistry.h"
#include "panes/AutoSearchDlg.h"
#include "Mutations.h"
#include <gtest/gtest.h>
#include <random>

namespace {
// Opening needs the key to exist, and a failed open is passed over, so this can be called whether
// or not the key or the value is there.
void DeleteValue(const char* keyPath, const char* value)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        ::RegDeleteValueA(key, value);
        ::RegCloseKey(key);
    }
}

// Creates the key when it is missing and hands type, data and size on as given, so a test can
// store a value whose type or length does not suit its reader.
void SetRaw(const char* keyPath, const char* value, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    // A failed assertion here leaves this helper but not the test that called it; that test runs
    // on with the value unset.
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
    // The size 2 counts the character and its terminator. The text is well formed, so the type
    // alone makes it unreadable.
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

    // With its terminator this is 301 bytes, over the 256 a readable value may take.
    std::string tooLong(300, 'a');
    SetRaw(kHostPathKey, "Path", REG_SZ, tooLong.c_str(), (DWORD)tooLong.size() + 1);
    EXPECT_FALSE(ReadHostPath(read));
    DWORD number = 7;
    SetRaw(kHostPathKey, "Path", REG_DWORD, &number, sizeof(number));
    EXPECT_FALSE(ReadHostPath(read));
    DeleteValue(kHostPathKey, "Path");
    // A missing value is refused just like one of the wrong type.
    EXPECT_FALSE(ReadHostPath(read));
}

TEST(SiblingRegistry, DamagedValuesAreReadWithoutHarm)
{
    // The fixed seed gives the same values on each run, so a failing round can be repeated.
    std::mt19937 random(22);
    const DWORD types[] = {REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, 77};
    // At most 299 bytes are copied in, so at least 17 bytes of 0xA5 follow the data. They are not
    // zero, so a value without a terminator does not get one by chance.
    BYTE guard[300 + 16];
    for (int round = 0; round < 5000; ++round) {
        // Sizes run from 0 to 299, on both sides of the 256 byte limit.
        DWORD size = random() % 300;
        std::vector<BYTE> data(size);
        // About a quarter of the bytes are zero, which puts terminators in the middle of many
        // values.
        for (BYTE& b : data) b = (BYTE)(random() % 4 == 0 ? 0 : random() % 256);
        if (size && random() % 3 == 0) data.back() = 0;
        memset(guard, 0xA5, sizeof(guard));
        memcpy(guard, data.data(), size);
        DWORD type = types[random() % 6];
        CString out("unchanged");
        // An empty value is passed as a null pointer with size 0.
        BOOL ok = HostStringFromValue(type, size ? guard : nullptr, size, out);
        if (!ok) {
            // A refused value must leave the caller's string as it was.
            ASSERT_EQ(out, CString("unchanged"));
            continue;
        }
        ASSERT_TRUE(type == REG_SZ || type == REG_EXPAND_SZ);
        ASSERT_LE(size, 256u);
        // The 256 bytes include the terminator, so the text has 255 characters at most.
        ASSERT_LT(out.GetLength(), 256);
        ASSERT_EQ(memcmp(out.GetString(), data.data(), out.GetLength()), 0);
        // The text ends at the first zero: none may be counted inside its length.
        ASSERT_EQ(strlen(out.GetString()), (size_t)out.GetLength());
        // The install folder is a start of the path ending in a backslash, or nothing.
        CString folder = InstallFolderFromHostPath(out);
        // An empty folder is skipped because its last character would be at index -1.
        if (!folder.IsEmpty()) {
            ASSERT_EQ(strncmp(out.GetString(), folder.GetString(), folder.GetLength()), 0);
            ASSERT_EQ(folder[folder.GetLength() - 1], '\\');
        }
    }
}

TEST(SiblingRegistry, PlayerFileAndSlideTimeOnlyAsValuesThatFit)
{
    struct Case {
        const char* what;
        DWORD type;
        // A std::string can hold zero bytes, and its size becomes the stored size.
        std::string bytes;  // as stored, terminator included where there is one
        bool readable;
        std::string read;
    };
    const std::string file = "C:\\Music\\a.mp3";
    // The limit lies between the third and fourth rows: 255 characters and a terminator fill 256
    // bytes exactly, while 256 characters leave no room for one.
    const Case cases[] = {
        {"a path", REG_SZ, file + '\0', true, file},
        {"empty", REG_SZ, std::string(1, '\0'), true, ""},
        {"255 bytes and its end", REG_SZ, std::string(255, 'b') + '\0', true, std::string(255, 'b')},
        {"256 bytes without room for its end", REG_SZ, std::string(256, 'b'), false, ""},
        {"longer than 256 bytes", REG_SZ, std::string(400, 'c') + '\0', false, ""},
        {"binary", REG_BINARY, file + '\0', false, ""},
        {"number", REG_DWORD, std::string("\x01\x00\x00\x00", 4), false, ""},
    };
    // Both values live under one key and follow the same rules, so each case runs once for each
    // reader.
    for (const char* value : {"FileName", "GroupName"})
        for (const Case& c : cases) {
            SetRaw(kPlayerFileKey, value, c.type, c.bytes.data(), (DWORD)c.bytes.size());
            CString read("unchanged");
            BOOL ok = strcmp(value, "FileName") == 0 ? ReadPlayerFileName(read) : ReadPlayerGroupName(read);
            EXPECT_EQ(ok != FALSE, c.readable) << value << ": " << c.what;
            if (ok) EXPECT_EQ(std::string(read.GetString()), c.read) << value << ": " << c.what;
        }
    DeleteValue(kPlayerFileKey, "FileName");
    CString read;
    EXPECT_FALSE(ReadPlayerFileName(read));

    // Kept so that the end of the test can put the user's own interval back; -1 means there was
    // none to keep.
    const DWORD old = ReadSlideChangeTime();
    DeleteValue(kSlideTimeKey, "SlideChangeTime");
    EXPECT_EQ(ReadSlideChangeTime(), (DWORD)-1);
    RegWriteDword(kSlideTimeKey, "SlideChangeTime", 5);
    EXPECT_EQ(ReadSlideChangeTime(), 5u);
    SetRaw(kSlideTimeKey, "SlideChangeTime", REG_SZ, "5", 2);
    EXPECT_EQ(ReadSlideChangeTime(), (DWORD)-1) << "a value of another type counts as missing";
    if (old != (DWORD)-1) RegWriteDword(kSlideTimeKey, "SlideChangeTime", old);
    else DeleteValue(kSlideTimeKey, "SlideChangeTime");
}

TEST(SiblingRegistry, DamagedPlayerValuesBecomeWholeRecordsOrNothing)
{
    // The player's value as the registry holds it, damaged in every planned way, read back
    // through the program's reader and made into a record as the request does.
    std::string good = "C:\\Music\\\xB0\xA1\xB3\xAA\\song.mp3";
    // The path has 22 bytes, some above 0x7F, and the terminator makes 23.
    testing_support::Bytes valid(good.begin(), good.end());
    valid.push_back(0);
    testing_support::MutationPlan plan;
    // Offsets into those 23 bytes: 3 is just after the drive's backslash, 9 just after the first
    // folder's, and 22 is the terminator.
    plan.cuts = {3, 9, valid.size() - 1};
    plan.texts = {{0, valid.size()}};
    plan.flips = 1500;
    plan.seed = 0x9E6;
    const auto inputs = testing_support::MakeMutations(valid, plan);
    // The function returns an empty string when the input was handled well, otherwise a short text
    // naming the problem.
    auto problems = testing_support::RunMutations(inputs, 120000, [](const testing_support::Mutation& m) -> std::string {
        HKEY key = nullptr;
        // Success is 0, so any other result ends this input as a problem.
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, kPlayerFileKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
            return "no key";
        ::RegSetValueExA(key, "FileName", 0, REG_SZ, m.bytes.data(), (DWORD)m.bytes.size());
        ::RegCloseKey(key);
        CString name("unchanged");
        if (!ReadPlayerFileName(name)) return name == CString("unchanged") ? "" : "changed though unreadable";
        if (name.GetLength() > 255) return "longer than the value may be";
        CMediaFileEntry entry;
        // Having no record is accepted for an empty name alone; a name with text in it must give
        // one.
        if (!BuildFileEntryFromPath(name, name, 0, entry)) return name.IsEmpty() ? "" : "no record";
        // The search stops at the field's size, so the check itself cannot run past a field that
        // has no terminator.
        if (!memchr(entry.szLibrary, 0, sizeof(entry.szLibrary)) || !memchr(entry.szExt, 0, sizeof(entry.szExt)))
            return "record field not terminated";
        int genre = GenreOfPlayerFile(name);
        return genre >= 0 && genre <= 2 ? "" : "no genre";
    });
    DeleteValue(kPlayerFileKey, "FileName");
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
}
