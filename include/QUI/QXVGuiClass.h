#pragma once

// Marks the classes the toolkit library exports with their virtual tables, for application
// libraries built on their own: exported where the toolkit's sources are compiled
// (QXV_GUI_BUILDING), imported elsewhere, nothing outside Windows.
#if defined(_WIN32)
#if defined(QXV_GUI_BUILDING)
#define QXV_GUI_CLASS __declspec(dllexport)
#else
#define QXV_GUI_CLASS __declspec(dllimport)
#endif
#else
#define QXV_GUI_CLASS
#endif
