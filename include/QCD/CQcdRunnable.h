#pragma once

#include <cstdint>

#include "QCD/QcdClass.h"

class CLQString;
class CQcdRunnableImpl;
class IQXVGui;
class IQXVObjectIterator;
class IQXVObjectRef;
class IQuiControl;

// An application's task: counted (plain counts, one thread), identified by an id of up to
// 23 characters (22 as made), describing itself by a class name and a script text so that a
// running panel can store it and make it again, and making the control that shows it.
// Copies share one counted implementation part (the id, the box showing the task, the
// subscriber lists), freed with the last of them. User-interface thread only. The order of
// the virtual operations is part of the contract between separately built libraries.
class QXV_QCD_CLASS CQcdRunnable
{
public:
    // Count 1.
    CQcdRunnable();
    explicit CQcdRunnable(int32_t initialCount);
    // The count is copied, the implementation part shared.
    CQcdRunnable(const CQcdRunnable& other);
    CQcdRunnable& operator=(const CQcdRunnable& other);

    virtual void AddRef();
    // The release that finds the count at 1 deletes the task; answers the count left.
    virtual int Release();
    virtual ~CQcdRunnable();
    // The key a panel finds the task by: a task class may fill the caller's zeroed 64-byte
    // buffer and answer it. Null here: no key.
    virtual const char* GetUniqueKey(char* buffer);
    // Whether a panel stores the task; true here.
    virtual bool NeedSave();
    // The text Parse takes back after a restart; storage may hold it. "" here.
    virtual const char* GetScript(CLQString& storage);
    // The name the task class registered with CQcdRunnableObjReg.
    virtual const char* GetClassNameW();
    // The stored script of a task made again; nothing here.
    virtual void Parse(const char* script);
    // The control showing the task in a box, with one reference for the caller.
    virtual IQuiControl* CreateControl(IQXVGui* gui) = 0;

    // The id, made on first asking with the platform handed to this library; "" (and none
    // made) while no platform was handed over.
    const char* GetID();
    // Copies the id; refuses null or a text of 24 characters or more with false.
    bool SetID(const char* id);

    // Observers by list name (null or "": list "0"); the list takes a reference on each.
    // The library never walks them.
    void AddSubsciber(IQXVObjectRef* observer, const char* list);
    void RemoveSubsciber(IQXVObjectRef* observer, const char* list);
    // A new iterator over the list (freed with its Destroy, and not to outlive the task);
    // null when there is no such list.
    IQXVObjectIterator* CreateSubsciberIterator(const char* list);

private:
    friend class CQcdRunningPanelImpl;

    int32_t m_count;
    CQcdRunnableImpl* m_impl; // one share, freed with the last copy
};

// The factory a task class registers: a new task with one reference for the caller (the
// argument is null when a panel loads stored tasks).
using QcdRunnableFactory = CQcdRunnable* (*)(CQcdRunnable* argument);

// Registers a task class's factory under its class name as it is constructed: each task
// class declares one static instance, so the class is known once its library has loaded.
class QXV_QCD_CLASS CQcdRunnableObjReg
{
public:
    CQcdRunnableObjReg(const char* className, QcdRunnableFactory factory);
    CQcdRunnableObjReg(const CQcdRunnableObjReg&) = default;
    CQcdRunnableObjReg& operator=(const CQcdRunnableObjReg&);
    ~CQcdRunnableObjReg();
};
