#include "engine/settings/new_file_sync.h"

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <system_error>

#include "engine/settings/sqlite_files.h"

namespace engine {

namespace {

// Opens the file anew through the connection's file system layer, which keeps the locks the
// connection holds on it when this handle closes, and syncs it.
bool SyncOwnHandle(sqlite3_vfs* vfs, const std::string& name) {
    auto* file = static_cast<sqlite3_file*>(sqlite3_malloc64(sqlite3_uint64(vfs->szOsFile)));
    if (file == nullptr) return false;
    std::memset(file, 0, std::size_t(vfs->szOsFile));
    int flags = 0;
    bool ok = vfs->xOpen(vfs, name.c_str(), file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB,
                         &flags) == SQLITE_OK;
    ok = ok && file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
    if (file->pMethods != nullptr) file->pMethods->xClose(file);
    sqlite3_free(file);
    return ok;
}

}  // namespace

NewFileSync::NewFileSync(sqlite3* db) : db_(db) {
    sqlite3_vfs* vfs = nullptr;
    const char* name = sqlite3_db_filename(db, "main");
    if (sqlite3_threadsafe() != 0 && name != nullptr && *name != '\0' &&
        sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK &&
        vfs != nullptr) {
        try {
            thread_ = std::thread(
                [this, vfs, path = std::string(name)] { synced_ = SyncOwnHandle(vfs, path); });
        } catch (const std::system_error&) {
            // No thread to be had: Wait syncs through the connection.
        }
    }
    sqlite3_commit_hook(db, &NewFileSync::BeforeCommit, this);
}

NewFileSync::~NewFileSync() {
    sqlite3_commit_hook(db_, nullptr, nullptr);
    if (thread_.joinable()) thread_.join();
}

bool NewFileSync::Wait() {
    if (done_) return true;
    if (thread_.joinable()) thread_.join();
    if (!synced_) synced_ = SyncMainFile(db_);
    done_ = synced_;
    return done_;
}

int NewFileSync::BeforeCommit(void* self) {
    // Non-zero turns the commit into a rollback: the writer keeps its changes and tries again.
    return static_cast<NewFileSync*>(self)->Wait() ? 0 : 1;
}

}  // namespace engine
