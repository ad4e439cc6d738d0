#pragma once

#include "parsing/support/TestPublisher.h"

// The platform the parsing tests hand their library's holder before the first test: its
// event system has a real root publisher, whose exit channel the shared recognisers
// subscribe to. After the last test the exit event is published, so that they are freed
// under LeakSanitizer.
class LexTestPlatform
{
public:
    // The exit channel of the root publisher.
    static TestPublisher& GetExitChannel();
    // Publishes the exit event, as the host does at shutdown.
    static void PublishExit();
};
