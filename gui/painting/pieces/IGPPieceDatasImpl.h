#pragma once

#include "GP/IGPPieceData.h"
#include "GP/IGPPieceDatas.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The list of pieces that IGPSurfacePieces::GetPieces hands out: entries in the order
// added, each holding one reference on its piece.
class IGPPieceDatasImpl final : public CLQRefCountImpl<IGPPieceDatasImpl, IGPPieceDatas>
{
public:
    // One reference for the caller; null when memory runs out.
    [[nodiscard]] static IGPPieceDatasImpl* Create();

    // An entry that cannot be made is dropped.
    void Add(const CGPRect* rect, IGPPieceData* piece) override;
    void GetRects(CGPRectList* out) override;
    int GetCount() override { return m_entries; }
    IGPPieceData* GetAt(int index, CGPRect* rect) override;

private:
    friend CLQRefCountImpl;

    struct Entry
    {
        CGPRect rect;
        RefPtr<IGPPieceData> piece;
        Entry* next; // owned
    };

    IGPPieceDatasImpl() = default;
    ~IGPPieceDatasImpl() override;

    int m_count = 1;
    int m_entries = 0;
    Entry* m_first = nullptr;
    Entry* m_last = nullptr;
};
