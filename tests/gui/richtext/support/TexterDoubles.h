#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPDocument.h"
#include "GP/IGPDocumentSaver.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/CLQObjectImpl.h"

// A saver that keeps every call: "begin", "flush", "close" and each record as its code and
// its value (a text for the codes that carry one, else the number).
class RecordingSaver final : public CLQObjectImpl<IGPDocumentSaver>
{
public:
    struct Record
    {
        int32_t code;
        std::string text; // for text codes
        uintptr_t number; // for the others
    };
    static bool IsTextCode(int32_t code);

    void AddRef() override {}
    int Release() override { return 1; }
    void Begin() override { calls.emplace_back("begin"); }
    void WriteAttribute(const tagGPDocAttribute* attribute) override;
    void Flush() override { calls.emplace_back("flush"); }
    void Close() override { calls.emplace_back("close"); }

    // The records' codes, with "flush" as 0; begin and close left out.
    std::vector<int32_t> Codes() const;
    size_t CountCalls(const char* name) const;

    std::vector<Record> records;
    std::vector<std::string> calls; // "begin", "record", "flush", "close" in order
};

// A saver that only counts, touching every text byte it is handed.
class CountingSaver final : public CLQObjectImpl<IGPDocumentSaver>
{
public:
    void AddRef() override {}
    int Release() override { return 1; }
    void Begin() override { ++begins; }
    void WriteAttribute(const tagGPDocAttribute* attribute) override;
    void Flush() override { ++flushes; }
    void Close() override { ++closes; }

    size_t begins = 0;
    size_t records = 0;
    size_t textBytes = 0;
    size_t flushes = 0;
    size_t closes = 0;
};

// A document of elements whose values the test owns (texts and bitmaps are borrowed).
class DocumentDouble final : public CLQDataObjectImpl<IGPDocument>
{
public:
    DocumentDouble() : CLQDataObjectImpl<IGPDocument>(1) {}
    const char* GetTypeName() override { return "IGPDocument"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    void Append(const tagGPDocElement* element) override;
    void Remove(tagGPDocElement*) override {}
    void Clear() override { m_elements.clear(); }
    void MoveFirst() override { m_cursor = 0; }
    void MoveNext() override;
    bool IsEnd() override { return m_cursor >= m_elements.size(); }
    tagGPDocElement* GetCurrent() override;

    void AddNumber(int32_t type, uintptr_t value);
    void AddText(int32_t type, const char* text);

private:
    std::vector<tagGPDocElement> m_elements;
    size_t m_cursor = 0;
    tagGPDocElement m_end{-1, 0};
};
