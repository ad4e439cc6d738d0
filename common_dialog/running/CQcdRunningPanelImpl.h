#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlEvent.h"
#include "common/object/RefPtr.h"
#include "common_dialog/running/RunnableRules.h"

class CQcdRunnable;
class IQXVGui;
class IQuiBox;

// The shared part of a running panel: its boxes, its ring of tasks from a sentinel on, the
// key table, and for the default panel its own sections. It hears its sections' open and
// shut so that each header's flip shows the state.
class CQcdRunningPanelImpl final : public IQuiControlEvent
{
public:
    // Builds the default panel's sections when gui is given; opens the store.
    explicit CQcdRunningPanelImpl(IQXVGui* gui);
    CQcdRunningPanelImpl(IQuiBox* wait, IQuiBox* running, IQuiBox* complete, IQuiBox* error);
    ~CQcdRunningPanelImpl();
    CQcdRunningPanelImpl(const CQcdRunningPanelImpl&) = delete;
    CQcdRunningPanelImpl& operator=(const CQcdRunningPanelImpl&) = delete;

    // The task into the box; storageType (null: none) is written when the task is new to
    // the panel.
    void MoveTo(CQcdRunnable* task, QcdRunnableBox box, const char* storageType);
    void Remove(CQcdRunnable* task);
    CQcdRunnable* Find(const char* key);
    void Load();
    static void DeleteStored(CQcdRunnable* task);

    bool OnOpenChanged(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;

    int shares = 1;
    uint8_t flags = 0;
    RefPtr<IQuiControl> frame;     // the default panel's scroll frame
    RefPtr<IQuiControl> taskPanel; // and its task panel
    RefPtr<IQuiControl> boxes[4];  // by QcdRunnableBox

private:
    void MakeRing();
    void BuildSections(IQXVGui* gui);
    void AddSection(IQXVGui* gui, const char* titleKey, QcdRunnableBox box);
    static bool InRing(CQcdRunnable* task);
    void Link(CQcdRunnable* task);
    void Unlink(CQcdRunnable* task);
    void ForgetKey(CQcdRunnable* task);

    CQcdRunnable* m_sentinel = nullptr;
    CQcdRunnable* m_head = nullptr;
    std::map<std::string, CQcdRunnable*> m_keys; // the panel holds the tasks' references
    std::vector<RefPtr<IQuiControl>> m_sections; // the default panel's, heard by this
};
