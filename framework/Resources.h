#pragma once
#include "framework/Win.h"
#include <string>

// The interface language: which of the two string tables (and menus, dialogs) is loaded.
// By default the user's interface language decides (Korean when its primary language is
// Korean, English otherwise); tests may switch it.
LANGID AfxGetResourceLanguage();
void AfxSetResourceLanguage(LANGID lang);

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE h);

// A resource of the interface language, else the language-neutral one, else any.
HRSRC AfxFindResource(LPCSTR name, LPCSTR type);
// The locked bytes of a resource (never freed; they live as long as the module).
const void* AfxLoadResourceData(LPCSTR name, LPCSTR type, DWORD* size = nullptr);

// String resource of the interface language; FALSE when the id does not exist.
BOOL AfxLoadStringW(UINT id, std::wstring& out);
std::string AfxWideToAnsi(const wchar_t* w);
std::wstring AfxAnsiToWide(const char* s);
