#pragma once

class CMainWindow;
class CQXVFormBuilderPlugin;
class IGPResource;
class IQXVData;
class IQXVPainter;

// What the designer reaches outside itself, and its process-wide objects. The DLL's entry
// points the sources at the resource and data libraries' exports; tests point them at
// their own. User-interface thread only; nothing here is locked.

// The plug-in's name: it names the plug-in and the folder of its string files.
inline constexpr char kFormBuilderName[] = "QXVFormBuilder";

// The resource manager: the one handed to this library's holder, else the source's; null
// when neither gives one. Borrowed.
IGPResource* FormBuilderResource();
void SetFormBuilderResourceSource(IGPResource* (*source)());
// Releases the process-wide resource manager through the release set (none: nothing).
void FreeFormBuilderResource();
void SetFormBuilderResourceRelease(void (*release)());

// The data library's factory; null without a source. Borrowed.
IQXVData* FormBuilderData();
void SetFormBuilderDataSource(IQXVData* (*source)());

// The painter library's factory; null without a source. Borrowed.
IQXVPainter* FormBuilderPainter();
void SetFormBuilderPainterSource(IQXVPainter* (*source)());

// The plug-in singleton, made on first request (null only when memory runs out).
CQXVFormBuilderPlugin* GetFormBuilderPlugin();
// The main window, set by the designer's main entry; null before.
CMainWindow* GetMainWindow();
void SetMainWindow(CMainWindow* window);

// The unload work: the plug-in singleton goes, then the main window, then the store closes
// its database. Run when the library is freed, never while the process ends.
void DetachFormBuilder();
