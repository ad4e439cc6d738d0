#pragma once

// Marks the classes the common-dialog library exports: exported where the library's
// sources are compiled (QXV_QCD_BUILDING), imported elsewhere, nothing outside Windows.
#if defined(_WIN32)
#if defined(QXV_QCD_BUILDING)
#define QXV_QCD_CLASS __declspec(dllexport)
#else
#define QXV_QCD_CLASS __declspec(dllimport)
#endif
#else
#define QXV_QCD_CLASS
#endif
