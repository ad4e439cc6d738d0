#pragma once

#include "common/patterns/CPATCommandHistory.h"

class IGPGraphNotifier;

// The graph editor's history: the undo history with the plotter's graph notifier, which
// the plotter reads and sets. Starts with one reference, its creator's.
class CGraphCommandHistory final : public CPATCommandHistory
{
public:
    CGraphCommandHistory() = default;

    IGPGraphNotifier* GetNotifier() const { return m_notifier; }
    void SetNotifier(IGPGraphNotifier* notifier) { m_notifier = notifier; }

private:
    ~CGraphCommandHistory() override = default;

    IGPGraphNotifier* m_notifier = nullptr; // not counted: the plotter outlives its history
};
