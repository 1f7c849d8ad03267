// The reader's view of an .xlsx package: its parts inflated in steps and
// read by expat under the same rules, the large ones (sheets, shared strings,
// styles) fed as they come, the small ones (relationships, the workbook)
// whole; and the budget every part of one workbook draws on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

struct zip;
struct zip_file;

namespace excel::xlsx {

// A reason to refuse the file; XlsxReader::read turns it into the
// ExcelError that names the file.
struct Refused {
    std::string reason;
};

[[noreturn]] void refuse(const std::string& reason);

// What one workbook may cost, all its parts together: the bytes inflated
// and the pieces of markup met (time), the cells read, and the memory what
// is read takes once stored
// (cells, texts, styles) together with what the XML parser of the part being
// streamed holds (its buffer and every distinct element and attribute name
// it has met). All are far above any workbook the screens exchange and keep
// the reader well below 512 MiB whatever the file holds; the cells, at most
// 1,000,000 (far more than any screen loads), also keep a workbook of tiny
// cells from taking seconds.
class Budget {
public:
    static constexpr std::uint64_t kMaxInflated = std::uint64_t(256) << 20;
    static constexpr std::uint64_t kMaxHeld = std::uint64_t(320) << 20;
    static constexpr std::uint64_t kMaxCells = 1000000;
    // Every element, text and other piece of markup of every part, whether
    // it stores anything or not, each costing the parser about 0.1 µs: a
    // cell is three (<c>, <v>, its value), and so is a shared string, so
    // that a million cells fit (each with a text of its own, almost), while
    // markup that stores nothing keeps the reader busy for a second at most.
    static constexpr std::uint64_t kMaxPieces = 6000000;
    // The pieces longer than kLongPiece, all together: a spreadsheet has a
    // few (a long list of ranges), while each of their bytes costs the
    // parser several readings.
    static constexpr std::uint64_t kLongPiece = 4096;
    static constexpr std::uint64_t kMaxLongMarkup = std::uint64_t(8) << 20;
    // What the parser of one part may hold: a part of a workbook needs far
    // less than 1 MB, a few dozen names and one piece of markup at a time.
    static constexpr std::uint64_t kMaxParser = std::uint64_t(32) << 20;

    void inflated(std::uint64_t bytes)
    {
        inflated_ += bytes;
        if (inflated_ > kMaxInflated) tooMuchContent();
    }
    void hold(std::uint64_t bytes)
    {
        held_ += bytes;
        if (held_ + parser_ > kMaxHeld) tooManyValues();
    }
    void cell()
    {
        if (++cells_ > kMaxCells) tooManyCells();
    }
    void piece(std::uint64_t length)
    {
        if (++pieces_ > kMaxPieces) tooManyPieces();
        longPiece(length);
    }
    // A closing tag is counted with its opening one, but a long one (blanks
    // before its ">") costs what any long markup does.
    void closingTag(std::uint64_t length) { longPiece(length); }
    // The parser's memory as it takes and gives it back; false (and nothing
    // taken) when it would pass kMaxParser or, with what is held, kMaxHeld.
    bool parserTakes(std::uint64_t bytes)
    {
        if (parser_ + bytes > kMaxParser || held_ + parser_ + bytes > kMaxHeld) return false;
        parser_ += bytes;
        return true;
    }
    void parserGives(std::uint64_t bytes) { parser_ -= bytes; }
    bool parserAtItsLimit(std::uint64_t more) const { return parser_ + more > kMaxParser; }

    [[noreturn]] static void tooMuchContent();
    [[noreturn]] static void tooManyValues();
    [[noreturn]] static void tooManyCells();
    [[noreturn]] static void tooManyPieces();
    [[noreturn]] static void tooMuchLongMarkup();

private:
    void longPiece(std::uint64_t length)
    {
        if (length > kLongPiece && (longMarkup_ += length) > kMaxLongMarkup) tooMuchLongMarkup();
    }

    std::uint64_t inflated_ = 0;
    std::uint64_t held_ = 0;
    std::uint64_t cells_ = 0;
    std::uint64_t pieces_ = 0;
    std::uint64_t longMarkup_ = 0;
    std::uint64_t parser_ = 0;
};

// What a streamed part's content is handed to. Names come without their
// namespace prefix ("x:row" is "row"); attributes as expat gives them,
// name/value pairs ending with a null name. A handler refuses with
// refuse(); the stream stops there.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void start(const char* name, const char** attributes) = 0;
    virtual void end(const char* name) = 0;
    virtual void text(const char* data, int length) = 0;
};

class Package {
public:
    explicit Package(const std::filesystem::path& file, Budget& budget);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // Part names are compared ignoring case, as Open Packaging does; a
    // package holding two names that differ only in case is refused.
    bool has(const std::string& part) const;
    // A small part, inflated whole (refused when it passes kMaxSmallPart)
    // and then handed to the handler. Each part is read at most once (a part
    // read twice is refused: sheets sharing one part would multiply it).
    void parse(const std::string& part, XmlHandler& handler);
    // A part of any size, fed to the handler as it is inflated.
    void stream(const std::string& part, XmlHandler& handler);

    static constexpr std::size_t kMaxSmallPart = std::size_t(8) << 20;

private:
    ::zip_file* open(const std::string& part);

    ::zip* zip_ = nullptr;
    Budget& budget_;
    std::set<std::uint64_t> read_;
};

// The local name of an element or attribute: "x:row" -> "row".
const char* localName(const char* name);
// An attribute's value by its exact name; nullptr when missing.
const char* attribute(const char** attributes, const char* name);

}  // namespace excel::xlsx
