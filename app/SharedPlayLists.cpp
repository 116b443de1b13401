#include "app/SharedPlayLists.h"
#include "controls/Sibling.h"
#include <string.h>

const char kSharedPlayListName[] = "IPC_KYAPP_KYZL";

namespace {

const size_t kHeaderSize = sizeof(SHARED_PLAYLIST_HEADER);
const size_t kSlotSize = sizeof(SHARED_PLAYLIST_SLOT);

// The records of a list as the section holds them: from the head, at most its count.
template <typename Visit> void WalkList(const GenrePlayList& list, Visit visit)
{
    int n = 0;
    for (const CMediaFileEntry* e = list.pHead; e && n < list.nCount; e = e->pNext, ++n) visit(*e);
}

// Visits every slot of a section image that has a record at its position in its genre's list
// (walked as WalkList walks it), with that record, in order.
template <typename Visit>
void WalkSlots(const BYTE* image, const int32_t (&counts)[GENRE_COUNT], GenrePlayList lists[GENRE_COUNT], Visit visit)
{
    size_t offset = kHeaderSize;
    for (int g = 0; g < GENRE_COUNT; ++g) {
        CMediaFileEntry* e = lists[g].pHead;
        for (int k = 0; k < counts[g] && e && k < lists[g].nCount; ++k, e = e->pNext)
            visit(*e, image + offset + kSlotSize * (size_t)k);
        offset += kSlotSize * (size_t)counts[g];
    }
}

int WalkedCount(const GenrePlayList& list)
{
    int n = 0;
    WalkList(list, [&](const CMediaFileEntry&) { ++n; });
    return n;
}

}  // namespace

std::string EntryPath(const CMediaFileEntry& entry)
{
    std::string path(entry.szFolder, FieldTextLength(entry.szFolder));
    path += '\\';
    path.append(entry.szFileName, FieldTextLength(entry.szFileName));
    return path;
}

void EntryPathField(const CMediaFileEntry& entry, char (&field)[260])
{
    CopyFieldText(field, EntryPath(entry).c_str());
}

std::vector<BYTE> BuildSharedPlayListImage(const GenrePlayList lists[GENRE_COUNT])
{
    int counts[GENRE_COUNT];
    size_t total = 0;
    for (int g = 0; g < GENRE_COUNT; ++g) {
        counts[g] = WalkedCount(lists[g]);
        total += (size_t)counts[g];
    }
    std::vector<BYTE> image(kHeaderSize + kSlotSize * total, 0);
    for (int g = 0; g < GENRE_COUNT; ++g) PutInt32LE(&image[4 * g], counts[g]);
    size_t offset = kHeaderSize;
    for (int g = 0; g < GENRE_COUNT; ++g) {
        WalkList(lists[g], [&](const CMediaFileEntry& e) {
            SHARED_PLAYLIST_SLOT slot{};
            EntryPathField(e, slot.path);
            slot.checked = e.bChecked;
            memcpy(&image[offset], &slot, kSlotSize);
            offset += kSlotSize;
        });
    }
    return image;
}

BOOL ApplySharedPlayListChecks(const BYTE* image, size_t size, GenrePlayList lists[GENRE_COUNT])
{
    if (!image || size < kHeaderSize) return FALSE;
    int32_t counts[GENRE_COUNT];
    unsigned long long slots = 0;
    for (int g = 0; g < GENRE_COUNT; ++g) {
        counts[g] = GetInt32LE(image + 4 * g);
        if (counts[g] < 0) return FALSE;
        slots += (unsigned long long)counts[g];
    }
    // At most 3 x 2^31 slots: the product stays far inside 64 bits.
    if (kHeaderSize + slots * kSlotSize > (unsigned long long)size) return FALSE;
    // Every slot that would set a flag names the record it sets.
    bool answer = true;
    WalkSlots(image, counts, lists, [&](CMediaFileEntry& e, const BYTE* slot) {
        char published[260];
        EntryPathField(e, published);
        const char* path = reinterpret_cast<const char*>(slot);
        if (!memchr(path, 0, sizeof published) || strcmp(path, published) != 0) answer = false;
    });
    if (!answer) return FALSE;
    WalkSlots(image, counts, lists,
              [](CMediaFileEntry& e, const BYTE* slot) { e.bChecked = slot[kSlotSize - 1] ? 1 : 0; });
    return TRUE;
}

BOOL PublishPlayListsTo(HWND target, WPARAM code)
{
    if (!target) return FALSE;
    std::vector<BYTE> image = BuildSharedPlayListImage(g_GenrePlayLists);
    const unsigned long long size = image.size();
    HANDLE section = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, (DWORD)(size >> 32),
                                          (DWORD)size, kSharedPlayListName);
    if (!section) return FALSE;
    BOOL sent = FALSE;
    // A section of that name that someone else still holds keeps its old size: map exactly what
    // the lists need, and write nothing when that does not fit.
    if (void* view = ::MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, (SIZE_T)size)) {
        MEMORY_BASIC_INFORMATION info{};
        if (::VirtualQuery(view, &info, sizeof(info)) == sizeof(info) && info.RegionSize >= size) {
            memcpy(view, image.data(), image.size());
            sent = SendToSibling(target, WM_SIBLING_COMMAND, code, 0);
        }
        ::UnmapViewOfFile(view);
    }
    ::CloseHandle(section);
    return sent;
}

BOOL PublishPlayListsToHost() { return PublishPlayListsTo(g_hHostWnd, SIBCMD_PLAYLISTS_PUBLISHED); }

BOOL PublishPlayListsToPlayer(WPARAM code) { return PublishPlayListsTo(g_hPlayerWnd, code); }

BOOL ReadSharedPlayLists()
{
    // Only a section the sibling holds: never one made here, which would read as all unchecked.
    HANDLE section = ::OpenFileMappingA(FILE_MAP_READ, FALSE, kSharedPlayListName);
    if (!section) return FALSE;
    BOOL applied = FALSE;
    if (const void* view = ::MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0)) {
        MEMORY_BASIC_INFORMATION info{};
        if (::VirtualQuery(view, &info, sizeof(info)) == sizeof(info))
            applied = ApplySharedPlayListChecks(static_cast<const BYTE*>(view), info.RegionSize, g_GenrePlayLists);
        ::UnmapViewOfFile(view);
    }
    ::CloseHandle(section);
    return applied;
}

void SendPlayModeToPlayer(int nRepeatMode)
{
    if (g_hPlayerWnd) SendToSibling(g_hPlayerWnd, WM_SIBLING_COMMAND, SIBCMD_SET_REPEAT_MODE, nRepeatMode);
}

void SendGenreToPlayer(int nGenre)
{
    if (g_hPlayerWnd) SendToSibling(g_hPlayerWnd, WM_SIBLING_COMMAND, SIBCMD_SET_GENRE, nGenre);
}
