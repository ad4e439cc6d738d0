#pragma once

#include <string>

// The path of an application plug-in: home folder + prefix + name + ".dll". Plug-ins load
// only from under the home folder: one leading separator of the prefix is dropped, and a
// prefix or name that is absolute, holds "..", or (for the name) holds a separator is
// refused. Answers false, leaving path alone, for a refused or missing name or home.
bool MakePluginPath(const char* homeFolder, const char* prefix, const char* name, std::string& path);
