#pragma once
// Small helpers for the SQLite files the desktop keeps: the save and the service logs.
#include <string>

struct sqlite3;

namespace engine {

// The URI (open it with SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) that reads the file at `path`
// without making or changing any file beside it: the write-ahead log a killed program left is
// read through its index as it stands, and a file with no log is read on its own. Only a log
// whose index is gone makes SQLite lay out a new index.
std::string ReadOnlyUri(const std::string& path);
// The plain read-only URI, which lets SQLite rebuild the log's index: the way to read a log
// whose index a killed program left half written, when ReadOnlyUri cannot.
std::string ReadOnlyUriRebuildingIndex(const std::string& path);

// Puts the main file's pages on the disk (one sync). False when the file cannot say.
bool SyncMainFile(sqlite3* db);

}  // namespace engine
