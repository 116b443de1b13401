// The hot keys: the accelerator table linked into the program read back entry by entry, in
// order; the host's command set; each hot key's conditions as a table.
#include "app/HotKeys.h"
#include "res/hotkeys.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The table as the user knows it: key with modifiers and command id, in the table's order.
const char* const kHotKeyTable[] = {
        "Alt+S 42817", "Alt+V 42886", "Alt+V 32886", "Alt+P 42815", "Alt+C 42816", "Alt+X 42887",
        "Alt+L 42819", "Alt+M 42821", "Alt+D 42823", "Ctrl+Alt+D 32873", "Ctrl+Alt+E 32872", "Alt+E 42888",
        "F5 42854", "Alt+1 42889", "Alt+4 42892", "Alt+9 42897", "Alt+2 42890", "Alt+3 42891",
        "Alt+5 42893", "Alt+6 42894", "Alt+7 42895", "Alt+8 42896", "Shift+8 42850", "Shift+9 42851",
        "Ctrl+C 42852", "Ctrl+A 42853", "Shift+1 42898", "Shift+4 42901", "Shift+2 42899", "Shift+3 42900",
        "Shift+5 42902", "Shift+6 42903", "Shift+7 42904", "Alt+Shift+0 32869", "Ctrl+1 32842", "Alt+Shift+1 32870",
        "comma 32855", "period 32854", "slash 32856", "Ctrl+2 32843", "Alt+Shift+2 32871", "Ctrl+3 32844",
        "Ctrl+4 32846", "Ctrl+5 32847", "Ctrl+6 32845", "Ctrl+7 32848", "Ctrl+8 32849", "Ctrl+9 32868",
        "Alt+A 32885", "Shift+A 32838", "Ctrl+Alt+B 32804", "Shift+B 32780", "Ctrl+Alt+Shift+B 32860", "Shift+C 32796",
        "Shift+D 32864", "Ctrl+E 32812", "Ctrl+Alt+Shift+E 32858", "Ctrl+F 32879", "Alt+F 32781", "Shift+F 32829",
        "Ctrl+H 32866", "Ctrl+I 32867", "Ctrl+Shift+I 32862", "Ctrl+Alt+Shift+J 32859", "Ctrl+Alt+Shift+K 32857", "Shift+L 32789",
        "Ctrl+M 32777", "Ctrl+Alt+M 32912", "Shift+M 32778", "Ctrl+N 32799", "Ctrl+Alt+O 32853", "Shift+O 32788",
        "Ctrl+Shift+O 32861", "Ctrl+P 32784", "Ctrl+Alt+P 32793", "Shift+P 32790", "Ctrl+Shift+P 32830", "Alt+R 32833",
        "Shift+R 32828", "Ctrl+S 32785", "Ctrl+Alt+S 32805", "Shift+S 32791", "Ctrl+Shift+S 32863", "Ctrl+T 32884",
        "Ctrl+U 32800", "Shift+V 32837", "Ctrl+Delete 32811", "Shift+Delete 32783", "Ctrl+Down 32795", "Esc 32839",
        "F1 32841", "Ctrl+F1 32807", "Ctrl+F2 32808", "Ctrl+F3 32835", "Ctrl+F4 32836", "F9 32792",
        "Ctrl+F9 32798", "Ctrl+Alt+Home 32803", "Ctrl+Insert 32810", "Shift+Insert 32782", "Ctrl+Left 32787", "Alt+Left 32802",
        "Ctrl+Shift+Left 32911", "Alt+Enter 32779", "Ctrl+Right 32786", "Alt+Right 32801", "Ctrl+Shift+Right 32910", "Ctrl+Space 32806",
        "Ctrl+Up 32794", "Ctrl+W 32776", "Shift+W 32851", "Ctrl+X 32914", "Ctrl+Z 32814",};

// Turns one line of the table into the ACCEL it stands for, so that the readable text can be
// compared with the binary entry. "Ctrl+Alt+D 32873" becomes FVIRTKEY, FCONTROL and FALT with the
// key 'D' and the command 32873.
ACCEL Parse(const std::string& entry)
{
    // Keys whose name is longer than one character have to be listed here. A missing one would not
    // fail: "F5" would quietly be read as the letter F. The space key is spelled out because the
    // entry is split at white space.
    static const std::map<std::string, WORD> keys = {
        {"comma", VK_OEM_COMMA}, {"period", VK_OEM_PERIOD}, {"slash", VK_OEM_2},  {"Esc", VK_ESCAPE},
        {"Delete", VK_DELETE},   {"Insert", VK_INSERT},     {"Home", VK_HOME},    {"Space", VK_SPACE},
        {"Enter", VK_RETURN},    {"Left", VK_LEFT},         {"Right", VK_RIGHT},  {"Up", VK_UP},
        {"Down", VK_DOWN},       {"F1", VK_F1},             {"F2", VK_F2},        {"F3", VK_F3},
        {"F4", VK_F4},           {"F5", VK_F5},             {"F9", VK_F9}};
    std::istringstream in(entry);
    std::string combo;
    int id = 0;
    in >> combo >> id;
    ACCEL a{};
    // Entries are virtual keys, not characters; without this flag the system would ignore the
    // modifier bits.
    a.fVirt = FVIRTKEY;
    // The ids reach 42904, which fits an unsigned 16-bit WORD but not a signed one.
    a.cmd = (WORD)id;
    size_t start = 0;
    // Each plus sign ends one modifier, and what follows the last one is the key. In
    // "Ctrl+Alt+Shift+B" the signs are at 4, 8 and 14, so the key starts at 15. With no plus sign,
    // as in "F5", the loop does not run and the whole text is the key.
    for (size_t plus; (plus = combo.find('+', start)) != std::string::npos; start = plus + 1) {
        std::string mod = combo.substr(start, plus - start);
        // An unknown modifier adds no bit, so a typing mistake in the table shows up only as a
        // difference in the flags.
        a.fVirt |= mod == "Ctrl" ? FCONTROL : mod == "Alt" ? FALT : mod == "Shift" ? FSHIFT : 0;
    }
    std::string key = combo.substr(start);
    auto named = keys.find(key);
    // The virtual-key codes of the letters and digits equal their upper-case ASCII codes, so the
    // character itself serves as the code. A lower-case letter in the table would name a different
    // key.
    a.key = named != keys.end() ? named->second : (WORD)key[0];
    return a;
}

// Entries are compared index by index because the order has an effect: Alt+V occurs twice, with
// 42886 before 32886, and the first match is the one that acts.
TEST(HotKeyTable, TheLinkedTableHoldsEveryEntryInItsOrder)
{
    // A null module name means the running executable, so the accelerator resource has to be
    // linked into the test program itself.
    HACCEL table = ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    // Without a destination the call copies nothing and returns the number of entries, which sizes
    // the vector below.
    int count = ::CopyAcceleratorTableA(table, nullptr, 0);
    ASSERT_EQ(count, 113);
    std::vector<ACCEL> linked(count);
    ASSERT_EQ(::CopyAcceleratorTableA(table, linked.data(), count), count);
    ::DestroyAcceleratorTable(table);

    // Together with the count above this keeps the index within both tables. An entry added to
    // only one of them stops the test here.
    ASSERT_EQ(std::size(kHotKeyTable), 113u);
    // Leaves out flag bits that Parse does not produce, such as FNOINVERT, which do not change the
    // key combination.
    const BYTE kFlags = FVIRTKEY | FCONTROL | FALT | FSHIFT;
    for (int i = 0; i < count; ++i) {
        ACCEL want = Parse(kHotKeyTable[i]);
        EXPECT_EQ(linked[i].fVirt & kFlags, want.fVirt) << "entry " << i << " " << kHotKeyTable[i];
        EXPECT_EQ(linked[i].key, want.key) << "entry " << i << " " << kHotKeyTable[i];
        EXPECT_EQ(linked[i].cmd, want.cmd) << "entry " << i << " " << kHotKeyTable[i];
    }
}

// Checks the host set from both sides: every table entry is classed as host or own, and then the
// whole id range is counted, so that a host id absent from the table is noticed too.
TEST(HotKeyTable, TheHostCommandsAreTheRangeWithoutTheProgramsOwnIds)
{
    // The table's host entries are exactly the host set; its own entries are not.
    std::set<UINT> tableIds;
    for (const char* entry : kHotKeyTable) {
        UINT id = Parse(entry).cmd;
        tableIds.insert(id);
        // The own ids are those from 42000 up, plus three that lie within the numeric range of the
        // host's commands and so have to be named one by one.
        const bool own = id >= 42000 || id == ID_KEY_DELETE_DRIVE || id == ID_KEY_DELETE_EXTENSION ||
                         id == ID_KEY_SEARCH_RESULTS_SHADOWED;
        // An int is compared with a bool here, so a host command has to return exactly 1, not just
        // any nonzero value.
        EXPECT_EQ(IsHostCommand(id), !own) << entry;
    }
    // A set drops duplicates, so 113 distinct ids for 113 entries means that each command has a
    // single hot key.
    EXPECT_EQ(tableIds.size(), 113u) << "no id repeats";
    // The range's edges and the program's own ids in it.
    struct Case {
        UINT id;
        // The cases sit on both sides of the gaps: 32796 and 32798 belong to the host but 32797
        // does not, and 32775 and 32915 lie just outside the range.
        BOOL host;
    } cases[] = {{32775, FALSE}, {32776, TRUE},  {32796, TRUE},  {32797, FALSE}, {32798, TRUE},  {32809, FALSE},
                 {32813, FALSE}, {32814, TRUE},  {32815, FALSE}, {32817, FALSE}, {32827, FALSE}, {32828, TRUE},
                 {32831, FALSE}, {32832, FALSE}, {32833, TRUE},  {32834, FALSE}, {32840, FALSE}, {32850, FALSE},
                 {32851, TRUE},  {32852, FALSE}, {32865, FALSE}, {32871, TRUE},  {32872, FALSE}, {32878, FALSE},
                 {32879, TRUE},  {32880, FALSE}, {32883, FALSE}, {32884, TRUE},  {32885, TRUE},  {32886, FALSE},
                 {32909, FALSE}, {32910, TRUE},  {32912, TRUE},  {32913, FALSE}, {32914, TRUE},  {32915, FALSE},
                 {42817, FALSE}, {0, FALSE},     {57664, FALSE}};
    for (const Case& c : cases) EXPECT_EQ(IsHostCommand(c.id), c.host) << c.id;
    int hostIds = 0;
    for (UINT id = 32776; id <= 32914; ++id) hostIds += IsHostCommand(id) ? 1 : 0;
    // The table has 113 entries, 30 of them from 42000 up and 3 named own ids, which leaves 80.
    // Finding the same number in the range proves that it holds no further host id.
    EXPECT_EQ(hostIds, 80);
}

// One row of the guard table, filled by position. BOOL is an int like the window number, so two
// columns swapped by mistake still compile and only change the meaning of the row.
struct GuardCase {
    UINT id;
    BOOL searching;
    int windowNo;
    BOOL searchMode;
    BOOL inHost;
    BOOL playList;
    BOOL applies;
};

// Each group pairs rows that differ in one condition, so a failure points at that condition. For
// the select-all key of the file list, windows 3 and 7 fail while 4 and 6 pass, and window 5 fails
// once a search runs. Being in the host blocks Alt+X, but not the configuration menu or moving
// files.
TEST(HotKeyGuards, EachHotKeyActsOnlyWhenItsConditionsHold)
{
    const GuardCase cases[] = {
        // Alt+S, the hidden Search id and Alt+V act while a search runs
        {ID_KEY_SEARCH, TRUE, 0, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_SEARCH_OTHER, TRUE, 0, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_SEARCH_RESULTS, TRUE, 9, TRUE, TRUE, FALSE, TRUE},
        // not while searching
        {ID_KEY_PLAYLIST, FALSE, 0, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_PLAYLIST, TRUE, 0, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_CONFIGURATION, TRUE, 0, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_INSERT_LIBRARY, TRUE, 2, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_INSERT_LIBRARY, FALSE, 6, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_DELETE_DRIVE, TRUE, 2, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_DELETE_EXTENSION, FALSE, 2, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_FOLDER_MENU, TRUE, 3, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_FOLDER_MENU, FALSE, 0, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_FILE_MENU1, FALSE, 2, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_FILE_MENU3, TRUE, 5, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_INVERT_FILES, FALSE, 2, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_CONFIG_MENU1, FALSE, 0, FALSE, TRUE, FALSE, TRUE},
        {ID_KEY_DELETE_EXTENSIONS, TRUE, 9, FALSE, FALSE, FALSE, FALSE},
        // Alt+X: not while searching, not in the host
        {ID_KEY_EXIT, FALSE, 0, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_EXIT, TRUE, 0, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_EXIT, FALSE, 0, FALSE, TRUE, FALSE, FALSE},
        // the file list's keys: windows 4 to 6
        {ID_KEY_SELECT_ALL_FILES, FALSE, 2, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_SELECT_ALL_FILES, FALSE, 3, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_SELECT_ALL_FILES, FALSE, 4, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_SELECT_ALL_FILES, FALSE, 6, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_SELECT_ALL_FILES, FALSE, 7, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_SELECT_ALL_FILES, TRUE, 5, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_MOVE_FILES, FALSE, 5, TRUE, TRUE, FALSE, TRUE},
        {ID_KEY_REGISTER_FILES, FALSE, 0, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_UNREGISTER_FILES, TRUE, 6, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_DELETE_FILES, FALSE, 6, FALSE, FALSE, FALSE, TRUE},
        // F5: the folder tree only, searching or not
        {ID_KEY_REFRESH_FOLDERS, FALSE, 3, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_REFRESH_FOLDERS, TRUE, 3, FALSE, FALSE, FALSE, TRUE},
        {ID_KEY_REFRESH_FOLDERS, FALSE, 2, FALSE, FALSE, FALSE, FALSE},
        // search mode only, searching or not
        {ID_KEY_REGISTER_FOUND, FALSE, 0, TRUE, FALSE, FALSE, TRUE},
        {ID_KEY_REGISTER_FOUND, FALSE, 5, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_UNREGISTER_FOUND, TRUE, 0, TRUE, FALSE, FALSE, TRUE},
        {ID_KEY_REBUILD_ALBUM, FALSE, 2, FALSE, FALSE, FALSE, FALSE},
        {ID_KEY_REBUILD_ALBUM, TRUE, 2, TRUE, FALSE, FALSE, TRUE},
        // Ctrl+A: windows 9 and 10 with the play-list panel
        {ID_KEY_SELECT_ALL_PLAYLIST, FALSE, 9, FALSE, FALSE, TRUE, TRUE},
        {ID_KEY_SELECT_ALL_PLAYLIST, TRUE, 10, FALSE, FALSE, TRUE, TRUE},
        {ID_KEY_SELECT_ALL_PLAYLIST, FALSE, 8, FALSE, FALSE, TRUE, FALSE},
        {ID_KEY_SELECT_ALL_PLAYLIST, FALSE, 9, FALSE, FALSE, FALSE, FALSE},
        // neither the shadowed Alt+V nor a host id is a hot key of the program
        {ID_KEY_SEARCH_RESULTS_SHADOWED, FALSE, 0, FALSE, FALSE, FALSE, FALSE},
        {32776, FALSE, 0, FALSE, FALSE, FALSE, FALSE},
    };
    for (const GuardCase& c : cases) {
        // The state is made anew for each row and all five conditions are set, so nothing carries
        // over from the row before.
        HotKeyState s;
        s.bSearching = c.searching;
        s.nWindowNo = c.windowNo;
        s.bSearchMode = c.searchMode;
        s.bInHost = c.inHost;
        s.bPlayListPanel = c.playList;
        // The message lists every input of the row, because the same id stands in several rows and
        // would not identify one alone.
        EXPECT_EQ(HotKeyApplies(c.id, s), c.applies)
            << c.id << " searching " << c.searching << " window " << c.windowNo << " search mode " << c.searchMode
            << " host " << c.inHost << " play list " << c.playList;
    }
}

}  // namespace
