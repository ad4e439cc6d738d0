#pragma once

#include <cstdint>
#include <string>

// The base of the data objects that take the hexadecimal text of a picture or an embedded
// object and write its bytes to a file: beside the document (its path + "dir/" + number),
// after another object's file (number -1: its path + ".1"), or, for a document without a
// path, in a folder of the temporary folder named by the platform's start seconds.
class CRtfData
{
public:
    // basePath: the document's path (or the outer object's file for number -1); null or
    // empty for none. Makes the folder the file goes into.
    CRtfData(const char* basePath, int32_t number);
    virtual ~CRtfData();
    CRtfData(const CRtfData&) = delete;
    CRtfData& operator=(const CRtfData&) = delete;

    // One token of the data (its kind, text and length in bytes).
    virtual void Feed(int32_t kind, const char* text, int32_t length) = 0;
    // The group of the data has ended.
    virtual void Finish() = 0;

    // The file's path; empty when none could be made.
    const std::string& GetPath() const { return m_path; }

    // Pixels of a length in twips at the platform's vertical resolution.
    static int32_t TwipsToPixels(int32_t twips);
    // Whether the byte ends a token as its delimiter.
    static bool IsDelimiter(char byte);
    // The length of the token without its line-break kind and one trailing delimiter.
    static int32_t TrimmedLength(const char* text, int32_t length);

private:
    std::string m_path;
};
