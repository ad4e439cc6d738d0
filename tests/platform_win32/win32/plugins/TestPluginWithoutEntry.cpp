// A library without the plug-in entry: the platform's loader must unload it again.
extern "C" __declspec(dllexport) int TestPluginWithoutEntry()
{
    return 1;
}
