#pragma once
// Hand-built byte images of data files, and whole-file helpers, for format tests.
#include "framework/String.h"
#include <gtest/gtest.h>
#include <stdint.h>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<BYTE>;

// Appends little-endian fields to a byte image.
class ByteBuilder {
public:
    ByteBuilder& I32(int32_t v);
    ByteBuilder& U8(BYTE v);
    // The bytes of `text` (its terminator not included) and then zeros up to `width`.
    ByteBuilder& Text(const char* text, size_t width);
    ByteBuilder& Raw(const void* data, size_t count);
    ByteBuilder& Append(const Bytes& more);
    ByteBuilder& Zeros(size_t count);
    const Bytes& bytes() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }

private:
    Bytes m_bytes;
};

// The whole content of a file; *exists (when given) tells whether it could be read.
Bytes ReadWholeFile(const char* path, bool* exists = nullptr);
bool WriteWholeFile(const char* path, const Bytes& bytes);
bool FileExists(const char* path);
bool IsFolder(const char* path);

// Equal images, or the first differing offset with a few bytes of each around it.
::testing::AssertionResult SameBytes(const Bytes& expected, const Bytes& actual);

// A fresh folder under the temporary folder, removed with its content when destroyed.
class TempFolder {
public:
    explicit TempFolder(const char* tag);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const CString& Path() const { return m_path; }
    CString File(const char* leaf) const;
    // The names of the folder's entries (files and folders), sorted.
    std::vector<std::string> List() const;

private:
    CString m_path;
};

}
