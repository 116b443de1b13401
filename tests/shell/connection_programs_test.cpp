// The connection programs in the profile: adding makes the new program current, the duplicate
// test is per genre, deleting moves the later programs down and the position one back, a stored
// position outside the count means no program, and forged profile values end, crash nothing and
// never name a program beyond the count.
#include "ScratchProfile.h"
#include "app/AppState.h"
#include "shell/ConnectionPrograms.h"
#include <gtest/gtest.h>
#include <random>

using testing_support::ScratchProfile;

namespace {

class ConnectionProgramsTest : public testing::Test {
protected:
    // Must stay above the programs member, which is constructed with a pointer to this profile.
    ScratchProfile scratch{"connprog"};
    CConnectionPrograms programs{&scratch.profile()};
    CProfile& profile() { return scratch.profile(); }

    // The odd default keeps a missing entry from passing for a stored 0 or for a count the tests
    // expect.
    int Int(int genre, const char* entry, int def = -99)
    {
        return (int)profile().GetInt(CConnectionPrograms::Section(genre), entry, def);
    }
    std::string Str(int genre, const char* entry)
    {
        return profile().GetString(CConnectionPrograms::Section(genre), entry, "<none>").str();
    }
    // Add returns the new count, which is also the 1-based position of the new program. Needs an
    // empty genre, and leaves position 3. A failed ASSERT leaves only this helper, not the calling
    // test.
    void AddThree(int genre)
    {
        ASSERT_EQ(programs.Add(genre, "alpha", "C:\\p\\alpha.exe"), 1);
        ASSERT_EQ(programs.Add(genre, "beta", "C:\\p\\beta.exe"), 2);
        ASSERT_EQ(programs.Add(genre, "gamma", "C:\\p\\gamma.exe"), 3);
    }
};

TEST(ConnectionProgramNames, FileNameUpToItsLastDot)
{
    // Only the last dot ends the name, so "My.Player.exe" keeps its first one. A path without a
    // dot or without a folder works too.
    EXPECT_EQ(ProgramNameFromPath("C:\\Tools\\My.Player.exe"), "My.Player");
    EXPECT_EQ(ProgramNameFromPath("C:\\Tools\\player"), "player");
    EXPECT_EQ(ProgramNameFromPath("kyplayer.EXE"), "kyplayer");
}

TEST_F(ConnectionProgramsTest, EachAddBecomesTheCurrentProgram)
{
    EXPECT_EQ(programs.Add(0, "alpha", "C:\\p\\alpha.exe"), 1);
    // Entries are numbered from 0 but the position from 1: alpha sits in ProgramName_0 while the
    // current position is 1.
    EXPECT_EQ(Int(0, "TotNumPrograms"), 1);
    EXPECT_EQ(Int(0, "CurPosPrograms"), 1);
    EXPECT_EQ(Str(0, "ProgramName_0"), "alpha");
    EXPECT_EQ(Str(0, "ProgramPath_0"), "C:\\p\\alpha.exe");
    EXPECT_EQ(programs.Add(0, "beta", "C:\\p\\beta.exe"), 2);
    EXPECT_EQ(Int(0, "CurPosPrograms"), 2);
    EXPECT_EQ(programs.GetNames(0), (std::vector<CString>{"alpha", "beta"}));
}

TEST_F(ConnectionProgramsTest, DuplicateNameRefusedInItsGenreOnly)
{
    AddThree(0);
    // The path differs, yet the name alone decides. A refusal returns 0 and leaves both count and
    // position as they were.
    EXPECT_EQ(programs.Add(0, "beta", "C:\\other\\beta.exe"), 0);
    EXPECT_EQ(Int(0, "TotNumPrograms"), 3);
    EXPECT_EQ(Int(0, "CurPosPrograms"), 3);
    // ProgramName_3 is the slot a fourth program would have taken.
    EXPECT_EQ(Str(0, "ProgramName_3"), "<none>") << "nothing written";
    EXPECT_EQ(programs.Add(0, "Beta", "C:\\p\\Beta.exe"), 4) << "the test is case-sensitive";
    EXPECT_EQ(programs.Add(2, "beta", "C:\\p\\beta.exe"), 1) << "another genre takes the same name";
}

TEST_F(ConnectionProgramsTest, DeleteMovesProgramsDownAndThePositionBack)
{
    // position counts from 1 and index from 0, so position 3 with index 2 deletes the current
    // program itself. In these rows the position drops by one wherever the deletion happens,
    // except that deleting the first program keeps it at 1 or more: position 1 becomes 0 after
    // deleting index 2, but stays 1 after deleting index 0.
    struct Case {
        const char* what;
        int position, index;
        int count, newPosition;
        std::vector<std::string> names;
    } cases[] = {
        {"position 1, delete the last: no current program", 1, 2, 2, 0, {"alpha", "beta"}},
        {"position 3, delete the first: the old third", 3, 0, 2, 2, {"beta", "gamma"}},
        {"position 2, delete the middle", 2, 1, 2, 1, {"alpha", "gamma"}},
        {"position 1, delete the first: at least 1", 1, 0, 2, 1, {"beta", "gamma"}},
        {"position 3, delete the last", 3, 2, 2, 2, {"alpha", "beta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // AddThree expects counts 1, 2 and 3, so the previous case's programs must be gone.
        scratch.Clear();
        AddThree(1);
        // Replaces the position 3 that AddThree left behind.
        programs.WritePosition(1, c.position);
        CConnectionPrograms::DeleteResult r = programs.Delete(1, c.index);
        EXPECT_TRUE(r.deleted);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.position, c.newPosition);
        EXPECT_EQ(Int(1, "TotNumPrograms"), c.count);
        EXPECT_EQ(Int(1, "CurPosPrograms"), c.newPosition);
        std::vector<std::string> names;
        for (const CString& n : programs.GetNames(1)) names.push_back(n.str());
        EXPECT_EQ(names, c.names);
        // Shows that the path moved together with its name: after deleting alpha, slot 1 holds
        // gamma and gamma.exe.
        EXPECT_EQ(programs.GetProgram(1, 1).path.str(), "C:\\p\\" + c.names[1] + ".exe");
    }
    scratch.Clear();
    AddThree(1);
    // With three programs the valid indexes are 0 to 2. A refused deletion leaves the count alone.
    EXPECT_FALSE(programs.Delete(1, 3).deleted);
    EXPECT_FALSE(programs.Delete(1, -1).deleted);
    EXPECT_EQ(Int(1, "TotNumPrograms"), 3);
}

TEST_F(ConnectionProgramsTest, PositionOutsideTheCountMeansNoProgram)
{
    AddThree(2);
    // With three programs only 1 to 3 name one, so 4 is the first value past the end.
    for (int stored : {0, 4, 99, -1}) {
        SCOPED_TRACE(stored);
        programs.WritePosition(2, stored);
        EXPECT_EQ(programs.GetPosition(2), 0);
        LoadConnectionProgramPositions(&profile());
        EXPECT_EQ(g_nConnProgPos[2], 0);
        ConnectionProgram p;
        // Filled beforehand to show that a failed lookup clears the caller's structure instead of
        // leaving old data in it.
        p.name = "stale";
        EXPECT_FALSE(GetCurrentConnectionProgram(2, &p, &profile()));
        EXPECT_TRUE(p.name.IsEmpty());
    }
    // Position 2 is slot 1, hence beta. The load is needed because the lookup also depends on the
    // position held in memory.
    programs.WritePosition(2, 2);
    LoadConnectionProgramPositions(&profile());
    ASSERT_EQ(g_nConnProgPos[2], 2);
    ConnectionProgram p;
    ASSERT_TRUE(GetCurrentConnectionProgram(2, &p, &profile()));
    EXPECT_EQ(p.name, "beta");
    EXPECT_EQ(p.path, "C:\\p\\beta.exe");
    g_nConnProgPos[2] = 7;  // memory out of step with the profile
    EXPECT_FALSE(GetCurrentConnectionProgram(2, &p, &profile()));
    // The global outlives the fixture, so it is put back to no program for later tests.
    g_nConnProgPos[2] = 0;
}

// Forged profile values: counts, positions and names of any kind and type. Every read ends,
// gives at most kMaxConnectionPrograms names, a position within 0..count, and a current program
// only when that position names one.
TEST_F(ConnectionProgramsTest, ForgedProfileValuesStayInBounds)
{
    // The fixed seed gives the same number sequence on each run, so a failing round can be
    // repeated.
    std::mt19937 rng(4242);
    const int counts[] = {0, 1, 3, -1, -2147483647 - 1, 2147483647, 256, 255, 1000000};
    const CString section = CConnectionPrograms::Section(0);
    for (int round = 0; round < 3000; ++round) {
        scratch.Clear();
        int count = counts[rng() % 9];
        int position = (int)(rng() % 7) - 2 + (rng() % 5 == 0 ? count : 0);
        // The default branch writes nothing; after Clear the count entry is then missing
        // altogether.
        switch (rng() % 4) {
        case 0: profile().WriteInt(section, "TotNumPrograms", count); break;
        case 1: profile().WriteString(section, "TotNumPrograms", "12"); break;  // wrong type
        case 2: profile().WriteBinary(section, "TotNumPrograms", (const BYTE*)"\xff\xff", 2); break;
        default: break;
        }
        if (rng() % 3) profile().WriteInt(section, "CurPosPrograms", position);
        for (int n = 0; n < 3; ++n) {
            CString entry;
            entry.Format("ProgramName_%d", n);
            if (rng() % 2) profile().WriteString(section, entry, std::string(rng() % 300, 'n').c_str());
            // Written to the same entry as the string above, so a name may end up as a number, as
            // a string of 0 to 299 letters, or absent.
            if (rng() % 4 == 0) profile().WriteInt(section, entry, 5);
        }
        int readCount = programs.GetCount(0);
        ASSERT_GE(readCount, 0);
        ASSERT_LE(readCount, (int)kMaxConnectionPrograms);
        int readPosition = programs.GetPosition(0);
        ASSERT_GE(readPosition, 0);
        ASSERT_LE(readPosition, readCount);
        // At most three names were written, yet the list must be as long as the count: missing or
        // mistyped names still take a place.
        if (round % 50 == 0) ASSERT_EQ((int)programs.GetNames(0).size(), readCount);
        LoadConnectionProgramPositions(&profile());
        ConnectionProgram p;
        // Success depends on the position alone. With count 3 and position 2 the lookup must
        // succeed even if ProgramName_1 was never written.
        ASSERT_EQ(GetCurrentConnectionProgram(0, &p, &profile()), readPosition != 0);
    }
    // Drops the position left by the last forged round.
    g_nConnProgPos[0] = 0;
}

}  // namespace
