#pragma once

#include "QUI/IQuiLayer.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutLayer;
class CWidgetSeatLayerNode;

// The "layer" control over a layer layout: its layers are the layout's seats, the first
// the bottom one.
class CQuiLayer final : public CQuiControlX
{
public:
    // The creator "CreateLayer": a true first argument makes the layer with an outer edge
    // (zero at first), otherwise the plain layer.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiLayer(CLKLayoutLayer* layer);

    IQuiControl* GetInner() override { return &m_inner; }

    // "layer", then the control table.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class Impl final : public CQuiControlXInner<IQuiLayer>
    {
    public:
        explicit Impl(CQuiLayer* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPLayouterLayer* GetLayouter() override;
        void SetLayouter(IGPLayouterLayer* layouter) override;
        IGPWidgetSeat* AddItem(IQuiControl* control, bool userValue) override;
        IGPWidgetSeat* AddItemFront(IQuiControl* control, bool userValue) override;
        IGPWidgetSeat* InsertItem(IGPWidgetSeat* after, IQuiControl* control, bool userValue) override;
        IQuiControl* GetSeatControl(IGPWidgetSeat* seat) override;
        void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control) override;
        IGPWidgetSeat* GetSeatAt(int32_t index) override;
        void RemoveItem(IGPWidgetSeat* seat) override;
        void RemoveAllItems() override;
        CSeatsArrangeSetting* GetArrangeSetting() override;
        bool IsRollHorizontal() override;
        void SetRollHorizontal(bool horizontal) override;
        bool IsRollEnabled() override;
        bool IsRollLive() override;
        void SetRollOptions(bool enabled, bool live) override;
        bool IsAutoSize() override;
        void SetAutoSize(bool autoSize) override;
        uint8_t GetLayerSetting(IGPWidgetSeat* seat) override;
        void SetLayerSetting(IGPWidgetSeat* seat, uint8_t mode) override;
        bool GetLayerOption(IGPWidgetSeat* seat) override;
        void SetLayerOption(IGPWidgetSeat* seat, bool option) override;
        void SetShowModeRange(uint8_t mode, IGPWidgetSeat* first, IGPWidgetSeat* last) override;
        void SetShowModeRangeByIndex(uint8_t mode, int32_t first, int32_t last) override;

    private:
        bool HasRollFlag(uint16_t flag);
        // The seat as a layer seat of this layer; null otherwise.
        CWidgetSeatLayerNode* LayerSeat(IGPWidgetSeat* seat);

        CQuiLayer* m_owner;
    };

    ~CQuiLayer() override = default;

    CLKLayoutLayer* Layer() const;

    RefPtr<IQuiConfiger> m_kindTable;
    Impl m_inner{this};
};
