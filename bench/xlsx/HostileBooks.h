// How long opening workbooks built to keep the reader busy takes: long tags,
// and hundreds of megabytes of markup that stores nothing.
#pragma once

#include <filesystem>

// Writes the workbooks into `dir` with /usr/bin/python3, opens each a few
// times and prints the mean time to open it (or to refuse it), in ms, as
// `xlsx-<name>-open-ms`; false when they could not be written.
bool printHostileOpenTimes(const std::filesystem::path& dir);
