#pragma once

#include <string>
#include <vector>

#include "common/support/FakePlatform.h"

// The platform the layouts' tests hand the library, which keeps the first one it is given:
// every test that needs a platform takes this one, so that none finds another test's. It
// records the targets handed to the shell and answers the tick count a test sets.
class LayoutsTestPlatform final : public FakePlatform
{
public:
    bool OpenShellTarget(int kind, const char* text) override
    {
        opened.push_back(std::to_string(kind) + " " + text);
        return true;
    }

    std::vector<std::string> opened;
};

// The one platform, handed to the library; null when the library keeps another (a test that
// set its own).
LayoutsTestPlatform* UseLayoutsTestPlatform();
