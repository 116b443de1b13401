// ctest: lock
// What the folder trees learn from the file system: drive letters and labels (drive A never),
// enterable folders and subfolders without moving the current folder, item paths and texts.
#include "FixtureDrive.h"
#include "ByteFixture.h"
#include "panes/FolderProbe.h"
#include <gtest/gtest.h>

using testing_support::FixtureDrive;
using testing_support::MakeFixtureEntry;
using testing_support::TempFolder;

TEST(FolderProbe, DrivesAreListedFromBWithTheirLabels)
{
    TempFolder labelled("labelled"), plain("plain");
    // A is mapped on purpose: its absence from the list below then comes from the listing itself,
    // not from the machine having no such drive. N shares A's folder but gets no label, which
    // gives the unlabelled case.
    FixtureDrive a('A', plain.Path());
    FixtureDrive m('M', labelled.Path(), "Fixture Disk");
    FixtureDrive n('N', plain.Path());
    ASSERT_TRUE(m.IsMapped() && n.IsMapped() && a.IsMapped());

    // The machine's own drives may be listed too, so the test checks the order and counts single
    // letters instead of comparing the whole list.
    std::vector<char> letters = GetListedDriveLetters();
    EXPECT_TRUE(std::is_sorted(letters.begin(), letters.end()));
    EXPECT_EQ(std::count(letters.begin(), letters.end(), 'A'), 0) << "drive A is never listed";
    EXPECT_EQ(std::count(letters.begin(), letters.end(), 'M'), 1);
    EXPECT_EQ(std::count(letters.begin(), letters.end(), 'N'), 1);

    EXPECT_EQ(GetDriveLabel('M'), "Fixture Disk");
    EXPECT_EQ(GetDriveLabel('N'), "");
    // The label goes in brackets after the letter, and an empty label leaves just the letter and
    // colon, without empty brackets.
    EXPECT_EQ(MakeDriveItemText('M', GetDriveLabel('M')), "M: [Fixture Disk]");
    EXPECT_EQ(MakeDriveItemText('N', GetDriveLabel('N')), "N:");
    EXPECT_EQ(GetDriveImage(GetDriveTypeA("M:\\"), "M: [Fixture Disk]"), FOLDER_IMAGE_FIXED);
    EXPECT_EQ(GetDriveLabel('Q'), "") << "a missing drive has no label";
}

TEST(FolderProbe, DriveImagesFollowTheDriveType)
{
    // The types are passed in as constants, so no such hardware is needed. The text matters as
    // well as the type: DRIVE_REMOVABLE gives the floppy image for "A:" but the removable one for
    // "E:". Types without an image of their own fall back to the fixed disk.
    struct Case {
        UINT type;
        const char* text;
        int image;
    } cases[] = {
        {DRIVE_FIXED, "C:", FOLDER_IMAGE_FIXED},
        {DRIVE_CDROM, "D:", FOLDER_IMAGE_CDROM},
        {DRIVE_REMOVABLE, "E:", FOLDER_IMAGE_REMOVABLE},
        {DRIVE_REMOVABLE, "A:", FOLDER_IMAGE_FLOPPY},
        {DRIVE_REMOTE, "F:", FOLDER_IMAGE_FIXED},
        {DRIVE_RAMDISK, "G:", FOLDER_IMAGE_FIXED},
        {DRIVE_UNKNOWN, "H:", FOLDER_IMAGE_FIXED},
    };
    for (const Case& c : cases) EXPECT_EQ(GetDriveImage(c.type, c.text), c.image) << c.text;
}

TEST(FolderProbe, EnterableFoldersAndSubfoldersLeaveTheCurrentFolderAlone)
{
    TempFolder tree("probe");
    // Declared after the folder, the mapping is destroyed before it, so the letter is gone by the
    // time its target goes.
    FixtureDrive m('M', tree.Path());
    ASSERT_TRUE(m.IsMapped());
    ASSERT_TRUE(MakeFixtureEntry(tree.Path(), "Music\\Pop\\a.mp3"));
    ASSERT_TRUE(MakeFixtureEntry(tree.Path(), "Empty\\"));
    ASSERT_TRUE(MakeFixtureEntry(tree.Path(), "FilesOnly\\a.txt"));
    ASSERT_TRUE(MakeFixtureEntry(tree.Path(), "Hidden\\Inner\\", 0, FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(MakeFixtureEntry(tree.Path(), "song.mp3"));

    // Taken before the first probe and compared after the last, so a probe that changes the
    // current folder and does not restore it fails the test.
    char before[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, before);
    struct Case {
        const char* path;
        BOOL enterable;
        BOOL subfolders;
    } cases[] = {
        {"M:\\", TRUE, TRUE},
        {"M:", TRUE, TRUE},
        {"M:\\Music", TRUE, TRUE},
        {"M:\\Music\\", TRUE, TRUE},
        {"M:\\Music\\Pop\\", TRUE, FALSE},
        {"M:\\Empty\\", TRUE, FALSE},
        {"M:\\FilesOnly", TRUE, FALSE},
        {"M:\\Hidden\\", TRUE, TRUE},
        {"M:\\song.mp3", FALSE, FALSE},
        {"M:\\Missing\\", FALSE, FALSE},
        {"Q:\\", FALSE, FALSE},
        {"", FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsEnterableFolder(c.path), c.enterable) << c.path;
        EXPECT_EQ(HasSubfolders(c.path), c.subfolders) << c.path;
        // One listing gives both answers.
        FolderProbeResult probe = ProbeFolder(c.path);
        EXPECT_EQ(probe.enterable, c.enterable) << c.path;
        EXPECT_EQ(probe.hasSubfolders, c.subfolders) << c.path;
    }
    char after[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, after);
    EXPECT_STREQ(after, before);
}

TEST(FolderProbe, ItemPathsAndMenuTexts)
{
    // A null path marks the case where only the length is checked. Each text adds a backslash:
    // "C:\" is 3 characters, so 995 more plus a backslash make exactly 999, which is accepted,
    // while 998 make 1002 and give an empty path.
    struct Case {
        std::vector<CString> texts;
        const char* path;
    } cases[] = {
        {{"C: [System]"}, "C:\\"},
        {{"D:"}, "D:\\"},
        {{"C: [System]", "Music"}, "C:\\Music\\"},
        {{"C:", "Music", "Pop"}, "C:\\Music\\Pop\\"},
        {{}, ""},
        {{"C:", CString('x', 998)}, ""},  // longer than 999 characters
        {{"C:", CString('x', 995)}, nullptr},
    };
    for (const Case& c : cases) {
        CString path = BuildItemPath(c.texts);
        if (c.path)
            EXPECT_EQ(path, c.path);
        else
            EXPECT_EQ(path.GetLength(), 999);
    }
    EXPECT_EQ(DriveRootOfItemText("C: [System]"), "C:\\");
    EXPECT_EQ(EscapeMenuText("Rock & Roll"), "Rock && Roll");
    // Every ampersand is doubled, even one already in a pair, so "&&" becomes "&&&&". Escaping a
    // text twice would therefore change what the menu shows.
    EXPECT_EQ(EscapeMenuText("C:\\A&B\\&&\\"), "C:\\A&&B\\&&&&\\");
}
