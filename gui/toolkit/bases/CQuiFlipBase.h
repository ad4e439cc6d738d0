#pragma once

#include <cstdint>

#include "QUI/IQuiFlipBase.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutFlip;

// The outer base of the flip kinds: the bodies of IQuiFlipBase over the control's flip
// layout and the "qflipbase@" table. Every body does nothing (null, 0, -1) when the
// control's widget is no flip.
class CQuiFlipBase : public CQuiControlX
{
public:
    CQuiFlipBase();

    IGPLayouterFlip* GetLayouter();
    void SetLayouter(IGPLayouterFlip* layouter);
    bool GetUseMaxSize();
    void SetUseMaxSize(bool use);
    IQuiControl* QueryPage(int32_t index);
    void QueryPages(int32_t* count, int32_t* current);
    void QueryRange(int32_t* first, int32_t* last);
    int32_t QueryIndex(IQuiControl* page);
    int32_t SetCurrent(int32_t index, bool notify);
    IQXVObject* QueryLayout();

    // "qflipbase@", then the shared table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

protected:
    ~CQuiFlipBase() override;

    CLKLayoutFlip* Flip() const;

private:
    RefPtr<IQuiConfiger> m_table;
};

// The inner object of a flip kind; Interface derives from IQuiFlipBase.
template <typename Interface> class CQuiFlipBaseInner : public CQuiControlXInner<Interface>
{
public:
    explicit CQuiFlipBaseInner(CQuiFlipBase* outer) : CQuiControlXInner<Interface>(outer), m_flip(outer) {}

    IGPLayouterFlip* GetLayouter() override { return m_flip->GetLayouter(); }
    void SetLayouter(IGPLayouterFlip* layouter) override { m_flip->SetLayouter(layouter); }
    bool GetUseMaxSize() override { return m_flip->GetUseMaxSize(); }
    void SetUseMaxSize(bool use) override { m_flip->SetUseMaxSize(use); }
    IQuiControl* QueryPage(int32_t index) override { return m_flip->QueryPage(index); }
    void QueryPages(int32_t* count, int32_t* current) override { m_flip->QueryPages(count, current); }
    void QueryRange(int32_t* first, int32_t* last) override { m_flip->QueryRange(first, last); }
    int32_t QueryIndex(IQuiControl* page) override { return m_flip->QueryIndex(page); }
    int32_t SetCurrent(int32_t index, bool notify) override { return m_flip->SetCurrent(index, notify); }
    IQXVObject* QueryLayout() override { return m_flip->QueryLayout(); }

    // The control's properties, then the base table's (BaseTables.h).
    void SaveProperties(IBDPropBag* properties) override
    {
        CQuiControlXInner<Interface>::SaveProperties(properties);
        SaveFlipBaseProperties(this, properties);
    }

protected:
    ~CQuiFlipBaseInner() = default;

private:
    CQuiFlipBase* m_flip;
};
