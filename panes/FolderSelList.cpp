/*
 * Turns the check marks of a folder tree into a linked list of paths to search. Collecting walks
 * the drive items and relies on the tree's bold marks to find checked folders below unchecked
 * ones. The list owns its nodes and their strings, and collecting adds to what is already there,
 * so call ClearFolderList first for a fresh one.
 */
#include "panes/FolderSelList.h"
#include <string.h>

void CFolderSelList::CollectCheckedFolders(CFolderCheckTree* pTreeFrom)
{
    pTree = pTreeFrom;
    if (!pTree) return;
    for (HTREEITEM h = pTree->GetRootItem(); h; h = pTree->GetNextSiblingItem(h)) Visit(h);
}

// A checked item ends the walk of its branch, even when its path is empty because it is too long.
void CFolderSelList::Visit(HTREEITEM hItem)
{
    if (pTree->IsItemChecked(hItem)) {
        CString path = pTree->GetItemPath(hItem);
        if (!path.IsEmpty() && !HasPrefixOf(path)) AddFolder(path);
        return;
    }
    for (HTREEITEM h = pTree->GetChildItem(hItem); h; h = pTree->GetNextSiblingItem(h))
        if (pTree->IsItemBold(h)) Visit(h);
}

// The trailing backslash keeps whole names apart: "C:\Music\" is no prefix of "C:\Music2\".
bool CFolderSelList::HasPrefixOf(const char* path) const
{
    for (const FolderNode* n = pHead; n; n = n->pNext)
        if (strncmp(path, n->szPath, strlen(n->szPath)) == 0) return true;
    return false;
}

void CFolderSelList::AddFolder(const char* lpszPath)
{
    FolderNode* node = new FolderNode;
    size_t length = strlen(lpszPath);
    node->szPath = new char[length + 1];
    memcpy(node->szPath, lpszPath, length + 1);
    node->pNext = pHead;
    pHead = node;
    ++nCount;
}

void CFolderSelList::ClearFolderList()
{
    // The next pointer is read before its node is freed.
    while (pHead) {
        FolderNode* next = pHead->pNext;
        delete[] pHead->szPath;
        delete pHead;
        pHead = next;
    }
    nCount = 0;
}

std::vector<CString> CFolderSelList::GetFolders() const
{
    std::vector<CString> folders;
    for (const FolderNode* n = pHead; n; n = n->pNext) folders.push_back(n->szPath);
    return folders;
}
