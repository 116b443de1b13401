#pragma once
#include "panes/FolderTree.h"
#include <vector>

// One folder to search: a heap copy of its full path, with its trailing backslash.
struct FolderNode {
    char* szPath = nullptr;
    FolderNode* pNext = nullptr;
};

// The folders a search walks, collected from the checked items of a folder check tree. New
// folders go to the head of the list, so it holds them in the reverse order of collection.
class CFolderSelList {
public:
    CFolderSelList() = default;
    ~CFolderSelList() { ClearFolderList(); }
    CFolderSelList(const CFolderSelList&) = delete;
    CFolderSelList& operator=(const CFolderSelList&) = delete;

    // Appends the checked folders of the tree: each drive item in order is visited; a checked
    // item is taken (unless a path already in the list is a byte-for-byte prefix of it) and
    // not descended; an unchecked item is entered only through its bold direct children.
    void CollectCheckedFolders(CFolderCheckTree* pTree);
    // Puts one folder at the head of the list.
    void AddFolder(const char* lpszPath);
    // Frees every node; the count becomes 0.
    void ClearFolderList();
    // The paths in list order.
    std::vector<CString> GetFolders() const;

    FolderNode* pHead = nullptr;
    UINT nCount = 0;
    CFolderCheckTree* pTree = nullptr;  // the tree last collected from

private:
    void Visit(HTREEITEM hItem);
    bool HasPrefixOf(const char* path) const;
};

// The AutoSearch dialog's list is the same type.
typedef CFolderSelList CAutoFolderSelList;
