// The zip's own account of what it holds, read and checked before the zip
// library is given the file: the library trusts the end record's counts,
// sizes and offsets, tries every end record it finds, and keeps every extra
// field of every entry, so a few bytes can keep it busy for minutes or take
// a gigabyte from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace excel::xlsx {

// The entries a package may have: a workbook has a few dozen.
constexpr std::uint64_t kMaxZipEntries = 10000;

// What the zip library is shown of a file whose directory checked out: its
// bytes up to the end of its end record (a writer may leave bytes after it,
// which other readers pass over), with the first byte of every end-record
// signature that lies inside a part's data blanked while it looks for the
// end record, since it would try each as an end record of its own.
struct ZipView {
    std::uint64_t length = 0;
    std::vector<std::uint64_t> blanked;  // in increasing order
};

// The end record is the last end-record signature in the file's last
// 64 KiB (any later one would lie after the directory, where nothing but
// its comment may be); every other signature there must lie inside a
// part's data, where bytes are not records. Refuses (refuse()) a file
// whose end record (and, where it uses them, its zip64 end record and
// locator) has counts, sizes and offsets that disagree with each other,
// with the directory they describe or with the file, whose directory holds
// more than kMaxZipEntries entries, or one with a name, extra fields or a
// comment longer than an entry of a workbook needs. A file that cannot be
// opened is left for the zip library to name (nothing is returned).
std::optional<ZipView> checkZipDirectory(const std::filesystem::path& file);

}  // namespace excel::xlsx
