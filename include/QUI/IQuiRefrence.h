#pragma once

#include "QUI/IQuiControlY.h"

struct QuiPluginPart;

// The "refrence" control: stands for a widget that comes from elsewhere, in particular a part
// of a plug-in library. The order of the operations is part of the contract between
// separately built libraries.
class IQuiRefrence : public IQuiControlY
{
public:
    // LoadPlugin with the record's texts; nothing for a null record.
    virtual void LoadPluginPart(const QuiPluginPart* part) = 0;
    // Asks the platform for the plug-in library (folder and name as given: the platform's
    // path rules decide) and the plug-in for the part (its argument is the argument text's
    // address); the part's widget becomes the one the reference stands for. Nothing when no
    // plug-in or part answers. Texts borrowed.
    virtual void LoadPlugin(const char* folder, const char* pluginName, const char* partName,
                            const char* argument) = 0;

protected:
    ~IQuiRefrence() = default;
};
