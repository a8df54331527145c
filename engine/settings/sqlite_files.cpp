#include "engine/settings/sqlite_files.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// A path as the path part of a file: URI, every byte but the plain ones percent-encoded.
std::string EncodePath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '/' || byte == '-' ||
                           byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

}  // namespace

std::string ReadOnlyUri(const std::string& path) {
    std::string uri = "file:" + EncodePath(path) + "?mode=ro";
    if (!Exists(path + "-wal")) {
        // No log: no program has the file open for writing, and what it holds is all there is.
        return uri + "&immutable=1";
    }
    if (Exists(path + "-shm")) return uri + "&readonly_shm=1";
    return uri;
}

std::string ReadOnlyUriRebuildingIndex(const std::string& path) {
    return "file:" + EncodePath(path) + "?mode=ro";
}

bool SyncMainFile(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr) {
        return false;
    }
    return file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

}  // namespace engine
