#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "common/support/FakePlatform.h"
#include "gui/toolkit/content/QuiContentWindow.h"
#include "gui/widgets/support/RootDoubles.h"

// Doubles for the window content's tests: a platform with settable modifier keys, a window
// object that logs its size events and a leaf that records every pointer record it is
// given.

class ModifierPlatform final : public FakePlatform
{
public:
    int GetModifierKeys() override { return modifiers; }
    int modifiers = 0;
};

// The process's platform for the content tests (the first platform set stays).
ModifierPlatform& ContentPlatform();

// Logs "before", "after0", "after1", "minimize" and "restore" into the shared root log.
class LoggingContentWindow final : public QuiContentWindow
{
public:
    explicit LoggingContentWindow(RootLog* log) : m_log(log) {}

    const char* QueryText(const char*) override { return nullptr; }
    IGPPopupper* QueryPopupper(const char*) override { return nullptr; }
    bool IsKindOf(const char*) override { return false; }
    void OnBeforeSizeChange(const CGPRect& oldRect, const CGPRect& newRect) override;
    void OnAfterSizeChange(const CGPRect& oldRect, const CGPRect& newRect, bool drawn) override;
    void MinimizeWindow() override { m_log->push_back("minimize"); }
    void RestoreWindow() override { m_log->push_back("restore"); }

    std::vector<CGPRect> m_newRects;

private:
    RootLog* m_log;
};

// What a leaf was handed: kind, button, detail, key state and extra of each record.
struct PointerRecord
{
    uint8_t kind;
    uint8_t button;
    uint8_t detail;
    uint32_t keyState;
    uintptr_t extra;
    int32_t wheelDelta;
};

class RecordingLeaf final : public RootLeaf
{
public:
    RecordingLeaf(RootLog* log, std::string name) : RootLeaf(log, std::move(name)) {}
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** slot, CWidgetInputEvent* event) override;

    std::vector<PointerRecord> m_records;
};
