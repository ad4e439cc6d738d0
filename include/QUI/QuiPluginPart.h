#pragma once

// The four texts that name a part of a plug-in library, as forms store them: the folder
// (under the home folder), the plug-in's name, the part's name and the part's argument.
// Borrowed for the call; null texts read as "".
struct QuiPluginPart
{
    const char* folder;
    const char* pluginName;
    const char* partName;
    const char* argument;
};
