// The zip library's side of reading a package: the file as its directory
// check says to show it, and what the library's failures mean.
#pragma once

#include <filesystem>
#include <string>

struct zip;

namespace excel::xlsx {

// Opens the file with the zip library, after checking its directory
// (checkZipDirectory); refuses (refuse()) the file with the reason,
// in the reader's words.
::zip* openZip(const std::filesystem::path& file);

// What a failure of the zip library (its ZIP_ER_ code) means, in the
// reader's words: the library's own texts are not shown.
std::string zipProblem(int code);

}  // namespace excel::xlsx
