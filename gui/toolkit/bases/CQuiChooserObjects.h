#pragma once

#include <cstdint>

#include "QUI/IQuiChoosers.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/choosers/CWidgetRadioChooser.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"

class IGPWidgetImpl;

// The toolkit's radio chooser: count 1 when made, its widget-layer chooser a member, so
// both go at count 0.
class CQuiRadioChooserImpl final
    : public CLQRefCountImpl<CQuiRadioChooserImpl, CLQObjectImpl<CQuiRadioChooser>>
{
public:
    CQuiRadioChooserImpl() { m_chooser.SetOwner(this); }

    IGPWidgetSeat* GetSelection() override;
    void Select(IGPWidgetSeat* seat) override;
    bool QuerySelection() override { return m_chooser.GetCurrentValue(); }

    CWidgetRadioChooser* GetWidgetChooser() { return &m_chooser; }

private:
    friend class CLQRefCountImpl<CQuiRadioChooserImpl, CLQObjectImpl<CQuiRadioChooser>>;
    ~CQuiRadioChooserImpl() override = default;

    int m_count = 1;
    CWidgetRadioChooser m_chooser;
};

// The toolkit's selection chooser over a CWidgetSelectionChooser made with the multiple
// flag; the same ownership as the radio chooser.
class CQuiSelectionChooserImpl final
    : public CLQRefCountImpl<CQuiSelectionChooserImpl, CLQObjectImpl<CQuiSelectionChooser>>
{
public:
    explicit CQuiSelectionChooserImpl(bool multiple) : m_chooser(multiple) {}

    void Select(IGPWidgetSeat* seat) override;
    void Unselect(IGPWidgetSeat* seat) override;
    void ClearSelection() override { m_chooser.Clear(true); }
    bool QueryState() override { return m_chooser.GetCurrentValue(); }
    bool IsSelected(IGPWidgetSeat* seat) override;
    IGPWidgetSeat* GetCurrent() override;
    IQXVObjectIterator* CreateIterator() override { return m_chooser.NewIterator(); }

    CWidgetSelectionChooser* GetWidgetChooser() { return &m_chooser; }

private:
    friend class CLQRefCountImpl<CQuiSelectionChooserImpl, CLQObjectImpl<CQuiSelectionChooser>>;
    ~CQuiSelectionChooserImpl() override = default;

    int m_count = 1;
    CWidgetSelectionChooser m_chooser;
};

// A new chooser, count 1; null when memory runs out.
CQuiRadioChooser* NewQuiRadioChooser();
CQuiSelectionChooser* NewQuiSelectionChooser(bool multiple);
// The widget-layer chooser of a toolkit selection chooser; null for null or a stranger.
IGPWidget2Chooser* WidgetChooserOf(CQuiSelectionChooser* chooser);
// The widget-layer chooser of a toolkit radio chooser; null for null or a stranger.
CWidgetRadioChooser* RadioWidgetChooserOf(CQuiRadioChooser* chooser);

// A control's SetChooser: the slot holds the chooser (null for none) and the widget, when
// there is one, takes its widget chooser. Answers 0.
int32_t HandQuiChooser(RefPtr<CQuiSelectionChooser>& slot, CQuiSelectionChooser* chooser,
                       IGPWidgetImpl* widget);
