#pragma once

class IBDStringArray;
class IQuiWindow;

// The result callback of the file and folder panels, implemented by the application, which
// keeps it alive while a panel holds it. Every argument is borrowed for the call: the path
// array belongs to the panel and is refilled on its next request, the folder text to the
// panel until its selection changes. The user value is the one given with the callback.
// User-interface thread only. The order of the operations is part of the contract between
// separately built libraries.
class IQcdEvent
{
public:
    // Keeps the first slot; the library never calls it.
    virtual void OnReserved(IQuiWindow* window, void* user) = 0;
    // A folder panel's OK: the selected folder's path, "" when none is selected.
    virtual void OnFolderSelected(const char* folder, IQuiWindow* window, void* user) = 0;
    // A file panel's Open or Save, or a file dialog closed with Open or Save.
    virtual void OnFilesSelected(IBDStringArray* paths, IQuiWindow* window, void* user) = 0;
    // Cancel in a panel, or a file dialog closed any other way.
    virtual void OnCancel(IQuiWindow* window, void* user) = 0;

protected:
    ~IQcdEvent() = default;
};
