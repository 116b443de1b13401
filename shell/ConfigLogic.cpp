/*
 * Makes the decisions behind the configuration panel without touching a window or keeping state
 * between calls. Extension lists are loaded and cleaned up here, a later copy is compared with the
 * loaded one, and the resulting change flags become a plan of what to save, ask or clear.
 * PlanApply carries nothing out; its caller has to act on the plan. The rest is arithmetic:
 * positions computed from the panel's size, and wrapping steps for the keyboard.
 */
#include "shell/ConfigLogic.h"
#include "framework/String.h"
#include <cstdlib>
#include <cstring>

ExtFileContents LoadExtensionListsFromFile()
{
    ExtFileContents contents;
    CExtFileInfo file;
    // A failed read drops whatever was filled in and yields the defaults, so callers get usable
    // lists either way.
    if (!file.ReadExtFileEntries(contents)) return MakeDefaultExtContents();
    for (std::vector<ExtFileEntry>& rows : contents.aGenres) {
        if (rows.size() > (size_t)MAX_EXTS_PER_GENRE) rows.resize(MAX_EXTS_PER_GENRE);
        for (ExtFileEntry& row : rows) {
            // Forces a terminator, since a name filling the whole field would otherwise run on
            // when read as a string.
            row.szExt[EXT_NAME_SIZE - 1] = '\0';
            row.bChecked = row.bChecked ? 1 : 0;
        }
    }
    return contents;
}

BOOL IsExtensionListModified(const ExtFileContents& now, const ExtFileContents& loaded)
{
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        const std::vector<ExtFileEntry>& a = now.aGenres[genre];
        const std::vector<ExtFileEntry>& b = loaded.aGenres[genre];
        if (a.size() != b.size()) return TRUE;
        // Rows are compared by position, so the same extensions in another order count as
        // modified.
        for (size_t i = 0; i < a.size(); ++i) {
            if (strncmp(a[i].szExt, b[i].szExt, EXT_NAME_SIZE) != 0) return TRUE;
            if ((a[i].bChecked != 0) != (b[i].bChecked != 0)) return TRUE;
        }
    }
    return FALSE;
}

NewExtension CheckNewExtension(const std::vector<ExtFileEntry>& rows, const char* typed,
                               char (&ext)[EXT_NAME_SIZE], int* pRow)
{
    memset(ext, 0, sizeof ext);
    if (pRow) *pRow = -1;
    size_t length = typed ? strlen(typed) : 0;
    if (length == 0) return NewExtension::Empty;
    // One byte stays reserved for the terminator; ext is still all zeros when this or the empty
    // case returns.
    if (length > EXT_NAME_SIZE - 1) return NewExtension::TooLong;
    CString upper(typed);
    upper.MakeUpper();
    memcpy(ext, (const char*)upper, length);
    // Duplicates are looked for before the size limit, so a full list still reports the matching
    // row. Typing "mp3" finds a stored "MP3" because ext is already upper case.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (strncmp(rows[i].szExt, ext, EXT_NAME_SIZE) == 0) {
            if (pRow) *pRow = (int)i;
            return NewExtension::Duplicate;
        }
    }
    if (rows.size() >= (size_t)MAX_EXTS_PER_GENRE) return NewExtension::ListFull;
    return NewExtension::Ok;
}

ApplyPlan PlanApply(const ConfigChanges& changes, BOOL bAsk, BOOL bHostKnown)
{
    ApplyPlan plan;
    BOOL any = changes.Any();
    if (bAsk && bHostKnown) {
        // The host asks the user and answers with its own request to apply.
        plan.notifyHost = TRUE;
        // Nothing is saved or cleared on this path; the flag only records whether changes are
        // pending.
        plan.setFlag = any;
        return plan;
    }
    plan.askUser = bAsk && any;
    // Changed lists take precedence: fonts join the plan only if they changed too, and the
    // branches below are not reached.
    if (changes.listsChanged) {
        plan.saveLists = TRUE;
        plan.applyFonts = changes.fontsChanged;
        plan.clearProgramAdded = TRUE;
        plan.clearFlag = TRUE;
        return plan;
    }
    if (!changes.fontsChanged) {
        if (changes.programAdded) {
            plan.clearProgramAdded = TRUE;
        } else if (changes.comboChanged) {
            plan.writePositions = TRUE;
            plan.clearComboChanged = TRUE;
        }
        plan.clearFlag = TRUE;
        return plan;
    }
    plan.applyFonts = TRUE;
    plan.clearProgramAdded = TRUE;
    plan.clearFlag = TRUE;
    return plan;
}

void PlaceConfigButtonRow(int v, BOOL normalSize, CPoint (&pos)[CFG_BTN_ROW_COUNT])
{
    struct Offsets { int dx[CFG_BTN_ROW_COUNT]; int yRow, yFont; };
    static const Offsets normal = {{145, 112, 79, 46, 181, 136, 91, 46}, 20, 69};
    static const Offsets small = {{150, 117, 84, 51, 188, 143, 98, 56}, 3, 69};
    const Offsets& o = normalSize ? normal : small;
    for (int i = 0; i < CFG_BTN_ROW_COUNT; ++i)
        pos[i] = CPoint(v - o.dx[i], i < CFG_BTN_FONT_SMALL ? o.yRow : o.yFont);
}

ConfigLayout ComputeConfigLayout(const ConfigLayoutInput& in)
{
    ConfigLayout out;
    const int w = in.width, h = in.height;
    // Font heights may be negative, hence abs: -12 gives a row height of 20.
    const int b = std::abs(in.fontHeight) + 8;
    if (in.inHost)
        out.listHeight = in.normalSize ? h - 69 : h - 52;
    else
        out.listHeight = in.normalSize ? h - b - 79 : h - b - 62;
    out.separatorY = out.listHeight + (in.normalSize ? 61 : 44);

    const int listTop = in.normalSize ? 59 : 41;
    out.list = CRect(0, listTop, w - 2, listTop + out.listHeight);
    out.columnWidth = w - 25;

    const int rowTop = h - b - 8;
    out.combo = CRect(44, rowTop, 44 + (in.normalSize ? 194 : 114), rowTop + (h - 5));
    out.edit = CRect(w - 109, rowTop, w - 109 + 60, rowTop + b);
    // Outside the host, separatorY comes to h - b - 18 in both size classes, so with b = 20 the
    // row needs a height of at least 97.
    out.programRowShown = !in.inHost && out.separatorY >= 59;

    out.connectionButton = CPoint(4, h - 37);
    out.addExtensionButton = CPoint(w - 48, h - 37);
    out.deleteConnectionButton = CPoint(45 + in.comboClientWidth, h - 37);
    PlaceConfigButtonRow(in.clientWidth, in.normalSize, out.buttonRow);
    return out;
}

int WrapIndex(int index, int step, int count)
{
    if (count <= 0) return 0;
    // The remainder keeps the sign of the dividend: index 0, step -1, count 4 gives -1, which
    // becomes 3.
    int next = (index + step) % count;
    return next < 0 ? next + count : next;
}

int ButtonRowItemCount(int tab) { return tab == 3 ? 2 : 4; }

int FontItemCount(BOOL bHostKnown) { return bHostKnown ? 3 : 4; }

int StepProgramPosition(int position, int step, int count)
{
    if (count <= 0) return 0;
    // Positions count from 1. An invalid one starts just outside the list: with count 3, position
    // 0 goes to 1 on step +1 and to 3 on step -1.
    int index = position >= 1 && position <= count ? position - 1 : (step > 0 ? -1 : 0);
    return WrapIndex(index, step, count) + 1;
}
