#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QUI/IQuiControlReusage.h"
#include "common/object/CLQRefCountImpl.h"

class CLODemander;

// The demander widget whose supplied control this is (the control's widget's parent); null
// when the control has no widget or the widget sits elsewhere.
CLODemander* DemanderHolding(IQuiControl* control);

// The pools and the recent list behind IQuiControlReusage; the kinds of pool set differ in
// how a key selects a pool. Counted (1 when made).
//
// Positions in the recent list are what demanders keep. When RemoveRecent closes a gap the
// controls it moves have their demanders' positions moved with them, so that no demander
// keeps a place that now holds another item's control.
class CQuiControlReusage : public CLQRefCountImpl<CQuiControlReusage, IQuiControlReusage>
{
public:
    static constexpr int32_t kMaxCount = 2047;

    bool Keep(uint8_t key, IQuiControl* control) override;
    IQuiControl* Take(uint8_t key) override;
    int32_t GetCapacity(uint8_t key) override;
    void SetCapacity(uint8_t key, int32_t count) override;
    int16_t AddRecent(IQuiControl* control, IQuiControl** displaced) override;
    IQuiControl* GetRecent(uint16_t position) override;
    void RemoveRecent(uint16_t position) override;

    int32_t GetPoolCount() const { return static_cast<int32_t>(m_pools.size()); }
    int32_t GetRecentSize() const { return static_cast<int32_t>(m_recent.size()); }

protected:
    struct Pool
    {
        int32_t capacity = 1;
        bool enabled = true;
        // Each held with one reference; the top is the back.
        std::vector<IQuiControl*> kept;
    };

    // recentSize: clamped to kMaxCount; no list for 0 or less.
    CQuiControlReusage(int32_t poolCount, int32_t recentSize);
    // Releases the pools' controls, then the recent list's.
    virtual ~CQuiControlReusage();

    // The pool a key selects.
    virtual Pool& PoolOf(uint8_t key) = 0;

    std::vector<Pool> m_pools;

private:
    friend CLQRefCountImpl<CQuiControlReusage, IQuiControlReusage>;

    // The control moved from one place to another; its demander follows it.
    void MoveRecent(size_t from, size_t to);

    int m_count = 1;
    std::vector<IQuiControl*> m_recent; // each held with one reference, or null
    uint16_t m_next = 0;
};

// Clamps a pool capacity into 1..kMaxCount.
int32_t ClampReusageCount(int32_t count);
