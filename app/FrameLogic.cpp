/*
 * Turns plain inputs, such as a command line, a width, a client size or a few change flags, into
 * plain results that the frame code then applies. Nothing is kept between calls, so they may come
 * in any order, and only the string loader passed to StatusMessageText reaches outside.
 * FirstPaneLayout starts from LayoutForSizeClass and replaces the right-row values, and
 * StatusMessageText sends its table texts through FormatWithCount; the other functions stand
 * alone.
 */
#include "app/FrameLogic.h"
#include "res/resource.h"
#include <cctype>

StartSwitch ScanStartSwitch(const char* lpszCmdLine)
{
    StartSwitch s{FALSE, SW_SHOW};
    if (!lpszCmdLine) return s;
    for (const char* p = lpszCmdLine; *p; ++p) {
        // The tests run left to right and stop early: p[1] is read only after a '/', and p[2] only
        // after a 'D' or 'd', so neither read passes the terminator.
        if (p[0] != '/' || (p[1] != 'D' && p[1] != 'd')) continue;
        if (p[2] == '0') {
            // Both fields are overwritten at each match and the scan goes on, so "/D0 /d" ends as
            // shown.
            s.bHidden = TRUE;
            s.nCmdShow = SW_HIDE;
        } else {
            s.bHidden = FALSE;
            s.nCmdShow = SW_SHOW;
        }
    }
    return s;
}

std::vector<DWORD> ChooseEarlierInstances(const std::vector<ProcessEntry>& processes, const char* exeName,
                                          DWORD ownPid)
{
    std::vector<DWORD> chosen;
    if (!exeName) return chosen;
    for (const ProcessEntry& e : processes)
        if (e.pid != ownPid && ::lstrcmpiA(e.exeName.c_str(), exeName) == 0) chosen.push_back(e.pid);
    return chosen;
}

std::string InstallPathFromModulePath(const std::string& modulePath)
{
    // Only backslashes count: "C:\App\x.exe" gives "C:\App\KYZL.exe", while "C:/App/x.exe" gives
    // an empty string.
    size_t slash = modulePath.rfind('\\');
    if (slash == std::string::npos) return std::string();
    return modulePath.substr(0, slash + 1) + "KYZL.exe";
}

SizeClassInfo SizeClassForWidth(int width)
{
    // The tests go from wide to narrow, so 672 falls through to medium. A medium frame dragged to
    // its least width of 470 becomes small.
    if (width >= 673) return {kSizeNormal, 673, 285};
    if (width >= 471) return {kSizeMedium, 470, 430};
    return {kSizeSmall, 470, 430};
}

PaneLayoutSizes LayoutForSizeClass(BOOL bNormal, int W, int H)
{
    PaneLayoutSizes s{};
    if (bNormal) {
        s.barIdeal = 79, s.barMin = 79;
        s.lowerIdeal = H - 79, s.lowerMin = 100;
        s.leftColIdeal = W / 3, s.leftColMin = 250;
        // The right column takes what the division leaves: W = 1000 gives 333 and 667, which add
        // up to W again.
        s.rightColIdeal = W - W / 3, s.rightColMin = 423;
        // Both size sets subtract their bar height plus 36 for two left rows and plus 43 for three
        // right rows, so a new bar height must be carried into these constants too. H = 715 gives
        // 300 here.
        s.leftRowIdeal = (H - 115) / 2, s.leftRowMin = 59;
        s.rightRowIdeal = (H - 122) / 3, s.rightRowMin = 59;
    } else {
        s.barIdeal = 68, s.barMin = 68;
        s.lowerIdeal = H - 68, s.lowerMin = 100;
        s.leftColIdeal = W / 3, s.leftColMin = 158;
        s.rightColIdeal = W - W / 3, s.rightColMin = 312;
        s.leftRowIdeal = (H - 104) / 2, s.leftRowMin = 42;
        s.rightRowIdeal = (H - 111) / 3, s.rightRowMin = 42;
    }
    return s;
}

FirstLayoutSizes FirstPaneLayout(int W, int H)
{
    FirstLayoutSizes f{};
    f.sizes = LayoutForSizeClass(TRUE, W, H);
    // These two values serve every right row by ordinal, so the file list's own size travels in
    // separate fields.
    f.sizes.rightRowIdeal = 0, f.sizes.rightRowMin = 0;
    f.fileListIdeal = H - 115, f.fileListMin = 59;
    return f;
}

std::vector<RowSize> RowSizesFor(RowService service, int H, BOOL bOtherRowShown, BOOL bLargeSet)
{
    const int min = bLargeSet ? 59 : 42;
    std::vector<RowSize> rows;
    auto add = [&](int count, int ideal) {
        for (int i = 0; i < count; ++i) rows.push_back({i, ideal, min});
    };
    switch (service) {
    case RowService::ShowDock:
        if (bOtherRowShown)
            add(3, bLargeSet ? (H - 122) / 3 : (H - 111) / 3);
        else
            add(2, (H - 115) / 2);
        break;
    case RowService::ShowProperty:
        if (bOtherRowShown)
            add(3, bLargeSet ? (H - 122) / 3 : (H - 111) / 3);
        else
            add(2, bLargeSet ? (H - 115) / 2 : (H - 104) / 2);
        break;
    case RowService::HideDock:
    case RowService::HideProperty:
        if (bOtherRowShown)
            add(2, (H - 115) / 2);
        else
            add(1, H - 115);
        break;
    }
    return rows;
}

RightRowOrdinals RowOrdinalsAfter(RowService service, BOOL bDockShown)
{
    // A dock service settles the dock's state by itself and ignores bDockShown; the property
    // services leave the dock alone, so there the flag decides.
    switch (service) {
    case RowService::ShowDock: return {1, 2};
    case RowService::HideDock: return {0, 1};
    default: return bDockShown ? RightRowOrdinals{1, 2} : RightRowOrdinals{0, 1};
    }
}

namespace {
// printf-style formatting of a string-table text with one integer: "%d" (and "%i") take the
// count, "%%" gives a percent sign; any other sequence stays as it is, so a text can never make
// the formatting read what is not there.
std::string FormatWithCount(const std::string& text, int count)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            char c = text[i + 1];
            if (c == 'd' || c == 'i') {
                out += std::to_string(count);
                // Steps over the conversion letter; the loop's own step passes the percent sign.
                // "%d%%" with 5 gives "5%", and a lone '%' at the end is copied.
                ++i;
                continue;
            }
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
}

std::string StatusMessageText(UINT nID, int nCount, const StringLoader& loadString)
{
    const size_t kBuffer = 1024;  // the text is built in a buffer of this size (terminator included)
    std::string text;
    // Tested before the id, so a zero count overrides any nID. An empty loader yields an empty
    // text instead of a thrown std::bad_function_call.
    if (nCount == 0)
        text = FormatWithCount(loadString ? loadString(IDS_STATUS_REGISTRATION_LIMIT) : std::string(), 1000);
    else if (nID >= IDS_STATUS_FILES_SELECTED && nID <= IDS_STATUS_EXTENSIONS_UNREGISTERED)
        text = FormatWithCount(loadString ? loadString(nID) : std::string(), nCount);
    else
        text.assign(1, ' ');
    if (text.size() > kBuffer - 1) text.resize(kBuffer - 1);
    return text;
}

CloseDecision DecideClose(BOOL bAlbumChanged, BOOL bConfigChanged, BOOL bConfigPanelOpen)
{
    if (bAlbumChanged) return {IDS_ALBUM_CHANGED, CloseAction::SaveAlbum};
    // With the panel closed the question is still asked, but Yes leads to no action.
    if (bConfigChanged) return {IDS_CONFIG_CHANGED, bConfigPanelOpen ? CloseAction::ApplyConfiguration : CloseAction::None};
    return {0, CloseAction::None};
}

BOOL IsInCornerMoveZone(const RECT& w, POINT pt)
{
    // PtInRect leaves out the right and bottom edges: for a window ending at (900, 700) this zone
    // covers x 870 to 909 and y 670 to 709.
    RECT right = {w.right - 30, w.bottom - 30, w.right + 10, w.bottom + 10};
    RECT left = {w.left - 10, w.bottom - 30, w.left + 30, w.bottom + 10};
    return ::PtInRect(&right, pt) || ::PtInRect(&left, pt);
}

BOOL IsInCornerPressZone(const RECT& w, POINT pt)
{
    RECT right = {w.right - 30, w.bottom - 30, w.right + 10, w.bottom + 10};
    RECT left = {w.left - 10, w.bottom - 30, w.left + 30, w.bottom - 10};
    return ::PtInRect(&right, pt) || ::PtInRect(&left, pt);
}
