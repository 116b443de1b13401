/*
 * Makes the document class creatable at run time and serializes nothing.
 */
#include "app/KYZLDoc.h"

IMPLEMENT_DYNCREATE(CKYZLDoc, CDocument)

BOOL CKYZLDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

void CKYZLDoc::Serialize(CArchive&) {}
