#pragma once

#include <string>
#include <vector>

#include "QUI/IQuiControlEvent.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

// Test kinds of control: a standing one over a box layout and a wrapping one over a
// behaviour widget, each made the way a creator makes a control.

// A standing control whose widget is a box layout.
class TestBoxControl final : public CQuiControlX
{
public:
    // The creator: the control with its widget's one reference.
    static IQuiControl* Create(IBDValueList* arguments);

    IQuiControl* GetInner() override { return &m_inner; }
    int32_t GetTypeNumber() override { return 4242; }

private:
    class Impl final : public CQuiControlXInner<IQuiControlX>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };

    ~TestBoxControl() override = default;

    Impl m_inner{this};
};

// A wrapping control over a behaviour widget; its kind table is "testwrap"'s configer,
// which holds the method "Ping" (answers 0) once filled.
class TestWrapControl final : public CQuiControlY
{
public:
    static IQuiControl* Create(IBDValueList* arguments);
    // The kind's configer, registered under "testwrap" on first use.
    static IQuiConfiger* KindTable();

    IQuiControl* GetInner() override { return &m_inner; }
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

private:
    class Impl final : public CQuiControlYInner<IQuiControlY>
    {
    public:
        using CQuiControlYInner::CQuiControlYInner;
    };

    ~TestWrapControl() override = default;

    Impl m_inner{this};
};

// A behaviour widget for the wrapping kind.
class TestWrapperWidget final : public CLQWidgetIncarnate
{
public:
    TestWrapperWidget() : CLQWidgetIncarnate(nullptr, 1) {}
    IQXVObject* Clone(uint32_t) override { return new TestWrapperWidget(*this); }

private:
    TestWrapperWidget(TestWrapperWidget& source) : CLQWidgetIncarnate(source, 1) {}
};

// Records every handler operation it is asked, with what it was told.
class RecordingHandler final : public IQuiControlEvent
{
public:
    struct Call
    {
        std::string operation;
        int32_t value;
        IQuiControl* sender;
        IQuiControl* registrar;
        uintptr_t context;
    };

#define QXV_RECORD(Operation)                                                                                \
    bool Operation(int32_t value, QuiEventRecord* record, IBDPropBag*) override                              \
    {                                                                                                        \
        calls.push_back({#Operation, value, record->sender, record->registrar, record->context});            \
        return answer;                                                                                       \
    }
    QXV_RECORD(OnPress)
    QXV_RECORD(OnClick)
    QXV_RECORD(OnRelease)
    QXV_RECORD(OnSpare)
    QXV_RECORD(OnDragStart)
    QXV_RECORD(OnDragEnd)
    QXV_RECORD(OnIndexChanging)
    QXV_RECORD(OnIndexChanged)
    QXV_RECORD(OnOpenChanging)
    QXV_RECORD(OnOpenChanged)
    QXV_RECORD(OnSelectionChanging)
    QXV_RECORD(OnSelectionChanged)
    QXV_RECORD(OnSeatMoved)
    QXV_RECORD(OnValueChanging)
    QXV_RECORD(OnValueChanged)
    QXV_RECORD(OnDrag)
    QXV_RECORD(OnDragOver)
    QXV_RECORD(OnDrop)
    QXV_RECORD(OnKeyDown)
    QXV_RECORD(OnKeyMessage)
    QXV_RECORD(OnGotFocus)
    QXV_RECORD(OnLostFocus)
    QXV_RECORD(OnCustomEvent)
#undef QXV_RECORD

    std::vector<Call> calls;
    bool answer = false;
};
