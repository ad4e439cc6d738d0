#pragma once

#include "QUI/IQuiDoodle.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQDoodle;
class IGPGraphPlotter;

// The "doodle" control: a focuser around a free-drawing plotter widget; its operations act
// on the plotter's drawing settings and its graph core. The settings' text is the text of
// their value object, so the number and the value are one setting seen two ways.
class CQuiDoodle final : public CQuiControl
{
public:
    // The creator "CreateDoodle"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiDoodle(CLQFocuser* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlInner<IQuiDoodle>
    {
    public:
        explicit Impl(CQuiDoodle* outer) : CQuiControlInner(outer), m_owner(outer) {}

        int32_t GetSettingNumber() override;
        void SetSettingNumber(int32_t number) override;
        void GetPlotterObject(IQXVObject** object) override;
        void SetPlotterObject(IQXVObject* object) override;
        void GetSettingPair(int32_t* first, int32_t* second) override;
        void SetSettingPair(int32_t first, int32_t second) override;
        void GetSettingValue(IBDValue* value) override;
        void SetSettingValue(IBDValue* value) override;
        IPATCommandHistory* CallGraph() override;

    private:
        CQuiDoodle* m_owner;
    };

    ~CQuiDoodle() override = default;

    // The plotter inside the focuser, and its graph core; null without.
    CLQDoodle* Doodle();
    IGPGraphPlotter* Core();

    Impl m_inner{this};
};
