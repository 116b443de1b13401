#pragma once
#include "framework/Framework.h"

// The program's document: it holds no data (every media table is process-wide).
class CKYZLDoc : public CDocument {
    DECLARE_DYNCREATE(CKYZLDoc)
public:
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;
};
