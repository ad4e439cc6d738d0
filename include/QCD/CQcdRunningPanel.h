#pragma once

#include <cstdint>

#include "QCD/QcdClass.h"

class CQcdRunnable;
class CQcdRunningPanelImpl;
class IQuiBox;
class IQuiControl;

// Box flags of a running panel.
inline constexpr uint8_t kQcdRunningWait = 0x1;
inline constexpr uint8_t kQcdRunningRunning = 0x2;
inline constexpr uint8_t kQcdRunningComplete = 0x4;
inline constexpr uint8_t kQcdRunningError = 0x8;

// An application's tasks in four boxes (wait, running, complete, error), each task shown by
// the control it makes for the box of its state. A task entering by the wait, running or
// error box is stored in "runnable.qxvdb" in the data folder, so that Load makes the
// unfinished tasks again after a restart through their registered class names; moving a task
// later keeps its stored row as first written. The panel holds one reference on every task it
// shows, released by RemoveRunnable and when the panel goes. Copies share one counted
// implementation part. User-interface thread only.
class QXV_QCD_CLASS CQcdRunningPanel
{
public:
    // A panel that builds its own sections (GetControl).
    CQcdRunningPanel();
    // A panel over the caller's boxes (borrowed, each may be null: a task moved there is
    // linked and stored but shown nowhere).
    CQcdRunningPanel(IQuiBox* wait, IQuiBox* running, IQuiBox* complete, IQuiBox* error);
    CQcdRunningPanel(const CQcdRunningPanel& other);
    CQcdRunningPanel& operator=(const CQcdRunningPanel& other);
    ~CQcdRunningPanel();

    // A null task is ignored.
    void AddWait(CQcdRunnable* task);
    void AddRunning(CQcdRunnable* task);
    void AddError(CQcdRunnable* task);
    // Also deletes the task's stored row.
    void AddComplete(CQcdRunnable* task);
    // Takes the task out of its box; a task of this panel also leaves the panel, its key and
    // its stored row, and the panel's reference is released.
    void RemoveRunnable(CQcdRunnable* task);
    // The task of the key, borrowed; null for null, "" or a key no task of the panel has.
    CQcdRunnable* GetRunnable(const char* key);
    // Makes the stored tasks again, each in the box it was stored for; writes nothing.
    void Load();
    // The default panel's scroll frame, borrowed; null for a panel over caller boxes.
    IQuiControl* GetControl();
    uint8_t GetBoxFlag();
    void SetBoxFlag(uint8_t flags);

private:
    CQcdRunningPanelImpl* m_impl; // one share, freed with the last copy
};

// The process's default panel, made on the first call; borrowed.
QXV_QCD_CLASS CQcdRunningPanel* GetRunningPanel();
// The process's panel over caller boxes, made on the first call with that call's boxes
// (later calls ignore theirs); borrowed.
QXV_QCD_CLASS CQcdRunningPanel* GetCustomRunningPanel(IQuiBox* wait, IQuiBox* running, IQuiBox* complete,
                                                      IQuiBox* error);
