#pragma once

#include <cstdint>

#include "GP/IGPPieceData.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The piece a recording surface hands out for a GetPiece or GetFullPiece call it records:
// empty until a replay fills it with the real piece of the replay's target, then a
// stand-in for that piece.
class IGPPieceDataInset final : public CLQRefCountImpl<IGPPieceDataInset, IGPPieceData>
{
public:
    // One reference for the caller; null when memory runs out.
    [[nodiscard]] static IGPPieceDataInset* Create();

    // 0 or null while there is no real piece.
    int GetWidth() override { return m_real ? m_real->GetWidth() : 0; }
    int GetHeight() override { return m_real ? m_real->GetHeight() : 0; }
    uint32_t* GetPixels() override { return m_real ? m_real->GetPixels() : nullptr; }

    // Takes over the caller's reference to the piece (null empties the proxy).
    void SetReal(IGPPieceData* real) { m_real = RefPtr<IGPPieceData>::Adopt(real); }

private:
    friend CLQRefCountImpl;

    IGPPieceDataInset() = default;
    ~IGPPieceDataInset() override = default;

    int m_count = 1;
    RefPtr<IGPPieceData> m_real;
};
