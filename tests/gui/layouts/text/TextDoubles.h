#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "GP/IGPPainter.h"
#include "GP/IGPWidgetEventer.h"
#include "GP/PainterContext.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/widgets/support/TestWidgets.h"

// Doubles for the text widgets' tests.

// A painter of one type that keeps what the text bases put in its bag ("n", "percent",
// "scale_x", "scale_y") and calls the drawer under "o", as the text painters' "body" mark
// does. Not counted: the test owns it.
class BagPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    explicit BagPainter(std::string type) : m_type(std::move(type)) {}

    void AddRef() override {}
    int Release() override { return 1; }
    bool IsKindOf(const char* kind) override { return m_type == kind; }
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return m_type.c_str(); }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override;
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect*, int, int) override { return true; }
    bool IsOpaque(IGPWidget*) override { return true; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

    int m_draws = 0;
    std::string m_name;
    bool m_hasDrawer = false;
    int32_t m_percent = -1;
    double m_scale[2] = {0, 0};

private:
    std::string m_type;
};

// A subscriber that keeps each event's code with the bag's "v" and "s".
class KeyEventer final : public IGPWidgetEventer
{
public:
    struct Seen
    {
        uint32_t code;
        int32_t v;
        int32_t s;
    };
    uint64_t GetId() override { return 0x7E47; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag* params, IQXVObject**) override
    {
        m_seen.push_back({code, params != nullptr ? params->GetInt("v") : -1,
                          params != nullptr ? params->GetInt("s") : -1});
        return false;
    }

    std::vector<Seen> m_seen;
};

// The request codes that reached the top, and how many were arrangement requests.
int CountRequests(const TestTop& top, uint8_t code);
