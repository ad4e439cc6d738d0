#pragma once

#include <string>

#include "common/object/RefPtr.h"

class ICOFileSystem;
class IGPImage;
struct COShellItem;

// A file of the shown folder as the file panel lists it: its path and type name from the
// brief shell listing, and the shell's display name and small icon, asked of the shell when
// a row of it is first to be seen and kept from then on (see note [rows made when first seen]
// in CQcdFilePanelImpl.cpp). Counted: the panel's records of the folder and of its rows
// share it. It holds one
// reference on the shell handle until it is described. User-interface thread only.
class CQcdFileItem final
{
public:
    // files: borrowed, outlives the item; shell: the listing's handle (borrowed, a reference
    // is added).
    CQcdFileItem(ICOFileSystem* files, COShellItem* shell, std::string path, std::string type);
    ~CQcdFileItem();
    CQcdFileItem(const CQcdFileItem&) = delete;
    CQcdFileItem& operator=(const CQcdFileItem&) = delete;

    void AddRef() { ++m_references; }
    int Release();

    const std::string& GetPath() const { return m_path; }
    const std::string& GetType() const { return m_type; }
    // The display name once described ("" when the shell has none); "" until then.
    const std::string& GetName() const { return m_name; }
    // The small icon once described (borrowed; null when the shell has none).
    IGPImage* GetIcon() const { return m_icon.Get(); }
    bool IsDescribed() const { return m_described; }
    // Asks the shell for the display name and the small icon unless it was asked before.
    void Describe();

private:
    class Answer;

    int m_references = 1;
    ICOFileSystem* m_files; // the platform's; it outlives the panels
    COShellItem* m_shell;   // one reference until described, then null
    std::string m_path;
    std::string m_type;
    std::string m_name;
    RefPtr<IGPImage> m_icon;
    bool m_described = false;
};
