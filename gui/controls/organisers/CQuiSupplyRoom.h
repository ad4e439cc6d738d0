#pragma once

#include "QUI/IQuiSupplyRoom.h"
#include "common/object/RefPtr.h"
#include "gui/controls/organisers/CQuiControlReusage.h"
#include "gui/controls/organisers/CQuiControlSupplier.h"
#include "gui/layouts/composition/CLOSupplyRoom.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "supply_room" control over a supply-room widget: supplies the demanders inside and
// reuses their controls through its pool set (252 pools, a recent list of 512, capacity 16
// each); see note [supply room] in the .cpp.
class CQuiSupplyRoom final : public CQuiControlY
{
public:
    static constexpr int32_t kPoolCount = 252;
    static constexpr int32_t kRecentSize = 512;
    static constexpr int32_t kPoolCapacity = 16;

    // The creator "CreateSupplyRoom"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // recentSize: the places of the recent list (a short one shows displacement in tests).
    explicit CQuiSupplyRoom(CLOSupplyRoom* widget, int32_t recentSize = kRecentSize);

    IQuiControl* GetInner() override { return &m_inner; }
    // The pool set (borrowed); null when it could not be made.
    IQuiControlReusage* GetReusage() const { return m_reusage.Get(); }

private:
    class Impl final : public CQuiControlYInner<IQuiSupplyRoom>
    {
    public:
        explicit Impl(CQuiSupplyRoom* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IQuiControlSupplier* GetSupplier() override { return m_owner->m_part.Get(); }
        void SetSupplier(IQuiControlSupplier* supplier) override { m_owner->m_part.Set(supplier); }
        int32_t GetPoolCapacity(uint8_t key) override;
        void SetPoolCapacity(uint8_t key, int32_t count) override;
        void Refresh() override;
        void ReleaseDemand(IQuiControl* demander) override;

    private:
        CQuiSupplyRoom* m_owner;
    };

    class Part final : public CQuiControlSupplier
    {
    public:
        explicit Part(CQuiSupplyRoom* room) : m_room(room) {}
        IGPWidgetImpl* GetWidget(IGPWidgetImpl* demander) override;

    private:
        CQuiSupplyRoom* m_room;
    };

    ~CQuiSupplyRoom() override = default;
    void OnDestroyNow() override;

    RefPtr<IQuiControlReusage> m_reusage;
    Part m_part{this};
    Impl m_inner{this};
};
