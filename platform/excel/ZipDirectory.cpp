#include "ZipDirectory.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "XlsxPackage.h"

namespace excel::xlsx {

namespace {

// The records of a zip, by their fixed sizes.
constexpr std::uint64_t kEndRecord = 22;
constexpr std::uint64_t kMaxComment = 0xFFFF;
constexpr std::uint64_t kLocator = 20;
constexpr std::uint64_t kEnd64Record = 56;
constexpr std::uint64_t kEntry = 46;
constexpr std::uint64_t kLocalHeader = 30;

// What one entry of the directory may hold beyond its fixed part: a part
// name of a workbook is a few dozen bytes, its extra fields (zip64 sizes,
// times, owners) a few of a few dozen bytes each, its comment none.
constexpr std::uint64_t kMaxName = 1024;
constexpr std::uint64_t kMaxExtra = 1024;
constexpr std::uint64_t kMaxExtraFields = 16;
constexpr std::uint64_t kMaxEntryComment = 1024;
constexpr std::uint64_t kMaxEntry = kEntry + kMaxName + kMaxExtra + kMaxEntryComment;

// A zip64 field holds the real value of a field that says so.
constexpr std::uint64_t kMarker16 = 0xFFFF;
constexpr std::uint64_t kMarker32 = 0xFFFFFFFF;
constexpr unsigned kZip64Extra = 0x0001;

[[noreturn]] void notAZip() { refuse("no es un libro de Excel .xlsx o está dañado"); }
[[noreturn]] void damaged() { refuse("el archivo está dañado o incompleto"); }
[[noreturn]] void tooManyEntries()
{
    refuse("el libro es demasiado grande: tiene más de " + std::to_string(kMaxZipEntries)
           + " partes, más de lo que este programa puede cargar");
}

std::uint64_t littleEndian(const unsigned char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

bool hasSignature(const unsigned char* bytes, const char* signature) { return std::memcmp(bytes, signature, 4) == 0; }

// The file read at any offset, through a window of a few blocks.
class ZipBytes {
public:
    explicit ZipBytes(const std::filesystem::path& file) : in_(file, std::ios::binary | std::ios::ate)
    {
        if (in_) size_ = std::uint64_t(std::streamoff(in_.tellg()));
    }
    bool opened() const { return bool(in_); }
    std::uint64_t size() const { return size_; }

    // The `count` bytes at `offset`; nullptr when the file ends before them.
    const unsigned char* at(std::uint64_t offset, std::uint64_t count)
    {
        if (offset > size_ || count > size_ - offset) return nullptr;
        if (offset < start_ || offset + count > start_ + window_.size()) {
            window_.resize(std::size_t(std::min(size_ - offset, std::max(count, kBlock))));
            in_.clear();
            in_.seekg(std::streamoff(offset));
            in_.read(reinterpret_cast<char*>(window_.data()), std::streamsize(window_.size()));
            if (!in_) {
                window_.clear();
                return nullptr;
            }
            start_ = offset;
        }
        return window_.data() + (offset - start_);
    }

private:
    static constexpr std::uint64_t kBlock = 256 * 1024;
    std::ifstream in_;
    std::uint64_t size_ = 0;
    std::vector<unsigned char> window_;
    std::uint64_t start_ = 0;
};

// What the end records say of the directory.
struct Directory {
    std::uint64_t entries = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
    std::uint64_t end = 0;  // where the directory must end: the first end record
};

// A field of the end record agrees with its zip64 one when it holds that
// value or says to look there.
bool agrees(std::uint64_t field, std::uint64_t marker, std::uint64_t value) { return field == marker || field == value; }

// Where a zip reader looks for the end record: the record, its comment of
// at most 65,535 bytes and the zip64 locator before it.
constexpr std::uint64_t kTail = kEndRecord + kMaxComment + kLocator;
// Where the zip library looks for it in what it is shown, with room to spare.
constexpr std::uint64_t kLibraryTail = kTail + 64;

// Where the end-record signatures in [from, to) begin.
std::vector<std::uint64_t> endSignatures(ZipBytes& zip, std::uint64_t from, std::uint64_t to)
{
    std::vector<std::uint64_t> found;
    const unsigned char* bytes = zip.at(from, to - from);
    if (!bytes) damaged();
    for (std::uint64_t at = 0; at + 4 <= to - from; ++at)
        if (hasSignature(bytes + at, "PK\x05\x06")) found.push_back(from + at);
    return found;
}

// The end record, what it and its zip64 end record say of the directory,
// and the other signatures the zip library would look at.
struct Ends {
    Directory directory;
    std::uint64_t length = 0;             // where the end record's comment ends
    std::vector<std::uint64_t> others;    // signatures before it
};

// The end record is the last signature where a zip reader looks for it,
// with its comment within the file; where a zip64 locator lies right before
// it, the zip64 end record it points to must lie right before the locator.
Ends readEnds(ZipBytes& zip)
{
    const std::uint64_t size = zip.size();
    if (size < kEndRecord) notAZip();
    const std::vector<std::uint64_t> found = endSignatures(zip, size - std::min(size, kTail), size);
    if (found.empty()) notAZip();
    const std::uint64_t position = found.back();
    if (size - position < kEndRecord) damaged();

    const std::uint64_t before = std::min(position, kLocator);
    const unsigned char* bytes = zip.at(position - before, before + kEndRecord);
    if (!bytes) damaged();
    const unsigned char* end = bytes + before;
    const std::uint64_t length = position + kEndRecord + littleEndian(end + 20, 2);
    if (length > size) damaged();
    const std::uint64_t disk = littleEndian(end + 4, 2), directoryDisk = littleEndian(end + 6, 2);
    const std::uint64_t onDisk = littleEndian(end + 8, 2), entries = littleEndian(end + 10, 2);
    const std::uint64_t directorySize = littleEndian(end + 12, 4), directoryOffset = littleEndian(end + 16, 4);
    const bool zip64 = before == kLocator && hasSignature(bytes, "PK\x06\x07");
    const std::uint64_t record = zip64 ? littleEndian(bytes + 8, 8) : 0;
    if (zip64 && (littleEndian(bytes + 4, 4) != 0 || littleEndian(bytes + 16, 4) > 1)) damaged();

    Ends ends{{entries, directorySize, directoryOffset, position}, length,
              endSignatures(zip, length - std::min(length, kLibraryTail), position)};
    if (!zip64) {
        if (disk != 0 || directoryDisk != 0 || onDisk != entries) damaged();
        return ends;
    }
    if (record > position - kLocator || position - kLocator - record < kEnd64Record) damaged();
    const unsigned char* end64 = zip.at(record, kEnd64Record);
    if (!end64 || !hasSignature(end64, "PK\x06\x06")) damaged();
    if (littleEndian(end64 + 4, 8) != position - kLocator - record - 12) damaged();
    const Directory directory{littleEndian(end64 + 32, 8), littleEndian(end64 + 40, 8), littleEndian(end64 + 48, 8),
                              record};
    if (littleEndian(end64 + 16, 4) != 0 || littleEndian(end64 + 20, 4) != 0
        || littleEndian(end64 + 24, 8) != directory.entries)
        damaged();
    if (!agrees(disk, kMarker16, 0) || !agrees(directoryDisk, kMarker16, 0)
        || !agrees(onDisk, kMarker16, directory.entries) || !agrees(entries, kMarker16, directory.entries)
        || !agrees(directorySize, kMarker32, directory.size) || !agrees(directoryOffset, kMarker32, directory.offset))
        damaged();
    ends.directory = directory;
    return ends;
}

// The values of an entry's fields that say to look in its zip64 extra
// field, in the order they are held there; the others as they are.
struct EntryPlace {
    std::uint64_t size, compressed, offset, disk;
};

// Walks an entry's extra fields: at most kMaxExtraFields, each within the
// entry, the zip64 one holding every value its entry refers it to.
void readExtra(const unsigned char* extra, std::uint64_t length, EntryPlace& place)
{
    const bool wantsZip64 = place.size == kMarker32 || place.compressed == kMarker32 || place.offset == kMarker32
                            || place.disk == kMarker16;
    bool zip64Read = false;
    std::uint64_t fields = 0;
    for (std::uint64_t at = 0; at < length;) {
        if (++fields > kMaxExtraFields || length - at < 4) damaged();
        const std::uint64_t id = littleEndian(extra + at, 2), size = littleEndian(extra + at + 2, 2);
        at += 4;
        if (size > length - at) damaged();
        if (id == kZip64Extra && wantsZip64) {
            if (zip64Read) damaged();
            zip64Read = true;
            std::uint64_t read = 0;
            const auto take = [&](std::uint64_t& value, std::uint64_t marker, int bytes) {
                if (value != marker) return;
                if (read + std::uint64_t(bytes) > size) damaged();
                value = littleEndian(extra + at + read, bytes);
                read += std::uint64_t(bytes);
            };
            take(place.size, kMarker32, 8);
            take(place.compressed, kMarker32, 8);
            take(place.offset, kMarker32, 8);
            take(place.disk, kMarker16, 4);
        }
        at += size;
    }
    if (wantsZip64 && !zip64Read) damaged();
}

// Where an entry's local header lies, and how many bytes of data it has.
struct PartBytes {
    std::uint64_t offset, compressed;
};

// Each signature (in increasing order) lies inside the data of the part
// whose local header comes last before it.
void insideParts(ZipBytes& zip, std::vector<PartBytes> parts, const std::vector<std::uint64_t>& signatures)
{
    if (signatures.empty()) return;
    std::sort(parts.begin(), parts.end(), [](const PartBytes& a, const PartBytes& b) { return a.offset < b.offset; });
    for (const std::uint64_t at : signatures) {
        const auto after = std::upper_bound(parts.begin(), parts.end(), at,
                                            [](std::uint64_t offset, const PartBytes& p) { return offset < p.offset; });
        if (after == parts.begin()) damaged();
        const PartBytes& part = *std::prev(after);
        const unsigned char* header = zip.at(part.offset, kLocalHeader);
        if (!header || !hasSignature(header, "PK\x03\x04")) damaged();
        const std::uint64_t data = part.offset + kLocalHeader + littleEndian(header + 26, 2) + littleEndian(header + 28, 2);
        if (at < data || at + 4 > data + part.compressed) damaged();
    }
}

}  // namespace

std::optional<ZipView> checkZipDirectory(const std::filesystem::path& file)
{
    ZipBytes zip(file);
    if (!zip.opened()) return std::nullopt;
    const Ends ends = readEnds(zip);
    const Directory& directory = ends.directory;
    if (directory.entries > kMaxZipEntries) tooManyEntries();
    if (directory.offset > directory.end || directory.size != directory.end - directory.offset) damaged();
    // Each entry takes at least its fixed part and at most kMaxEntry bytes.
    if (directory.size < directory.entries * kEntry || directory.size > directory.entries * kMaxEntry) damaged();

    std::vector<PartBytes> parts;
    parts.reserve(std::size_t(directory.entries));
    std::uint64_t at = directory.offset;
    for (std::uint64_t i = 0; i < directory.entries; ++i) {
        const unsigned char* entry = zip.at(at, kEntry);
        if (!entry || !hasSignature(entry, "PK\x01\x02")) damaged();
        const std::uint64_t name = littleEndian(entry + 28, 2), extra = littleEndian(entry + 30, 2);
        const std::uint64_t comment = littleEndian(entry + 32, 2);
        if (name > kMaxName || extra > kMaxExtra || comment > kMaxEntryComment) damaged();
        EntryPlace place{littleEndian(entry + 24, 4), littleEndian(entry + 20, 4), littleEndian(entry + 42, 4),
                         littleEndian(entry + 34, 2)};
        const std::uint64_t length = kEntry + name + extra + comment;
        if (length > directory.offset + directory.size - at) damaged();
        const unsigned char* whole = zip.at(at, length);
        if (!whole) damaged();
        readExtra(whole + kEntry + name, extra, place);
        // The entry's local header and data lie before the directory.
        if (place.disk != 0 || place.offset > directory.offset || directory.offset - place.offset < kLocalHeader
            || place.compressed > directory.offset - place.offset - kLocalHeader)
            damaged();
        parts.push_back({place.offset, place.compressed});
        at += length;
    }
    if (at != directory.offset + directory.size) damaged();
    insideParts(zip, std::move(parts), ends.others);
    return ZipView{ends.length, ends.others};
}

}  // namespace excel::xlsx
