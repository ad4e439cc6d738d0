#pragma once

#include <memory>

#include "EV/IEVSubsciber.h"
#include "common/object/RefPtr.h"

class CLQBDPropBag;
class CLQInterpretRobot;
class IEVPublisher;

// The library's registry of named interpret robots: made on first use and kept until the
// exit event of the root publisher, when it unsubscribes, releases its robots and deletes
// itself; the next use makes a new one. Names are compared without regard to case. Not
// locked: used on one thread at a time.
class CLQParserFactory final : public IEVSubsciber
{
public:
    // The factory, subscribed to the exit channel when the library has a platform with an
    // event system; null when memory runs out.
    static CLQParserFactory* Get();

    // The robot registered under the name, borrowed while it stays registered; null when
    // none.
    CLQInterpretRobot* FindInterpretRobot(const char* name);
    // Takes the robot and keeps it under the name; a robot registered earlier under that
    // name is released. False (the robot deleted) for a null or empty name or when memory
    // runs out.
    bool RegisterInterpretRobot(const char* name, std::unique_ptr<CLQInterpretRobot> robot);

    // Any event of the exit channel ends the factory.
    void OnEvent(const char* publisherId, const char* eventName, IBDPropBag* parameters) override;

private:
    CLQParserFactory();
    ~CLQParserFactory();

    IEVPublisher* m_exitChannel = nullptr; // borrowed: lives as long as the root publisher
    RefPtr<CLQBDPropBag> m_robots;         // CLQInterpretRobotRef objects by name
};

// The library's factory (CLQParserFactory::Get).
CLQParserFactory* GetParserFactory();
