// The zip's own account of what it holds, read and checked before the zip
// library is given the file: the library trusts the end record's counts,
// sizes and offsets, tries every end record it finds, and keeps every extra
// field of every entry, so a few bytes can keep it busy for minutes or take
// a gigabyte from it.
#pragma once

#include <cstdint>
#include <filesystem>

namespace excel::xlsx {

// The entries a package may have: a workbook has a few dozen.
constexpr std::uint64_t kMaxZipEntries = 10000;

// Refuses (refuse()) a file that holds other than exactly one end record
// (and, where it uses them, one zip64 end record and its locator), whose
// counts, sizes and offsets disagree with each other, with the directory
// they describe or with the file, whose directory holds more than
// kMaxZipEntries entries, or one with a name, extra fields or a comment
// longer than an entry of a workbook needs. A file that cannot be opened
// is left for the zip library to name.
void checkZipDirectory(const std::filesystem::path& file);

}  // namespace excel::xlsx
