// How long opening workbooks built to keep the reader busy takes: long tags
// (opening and closing), hundreds of megabytes of markup that stores
// nothing, a zip of millions of entries, and zips whose end records tell
// less than their directory holds.
#pragma once

#include <filesystem>
#include <functional>

// Writes the workbooks into `dir` (with /usr/bin/python3, the zips
// directly), opens each a few times and prints the mean time to open it (or
// to refuse it), in ms, as `xlsx-<name>-open-ms`, and for each zip what
// refusing it adds to the peak memory, as `xlsx-<name>-peak-mib`; false
// when they could not be written.
bool printHostileOpenTimes(const std::filesystem::path& dir);

// How far `work` raises this process's peak resident memory, in MiB (-1
// when it cannot be told): the memory earlier work freed is handed back and
// the peak set back to the current size first (clear_refs "5").
double peakAddedMiB(const std::function<void()>& work);
