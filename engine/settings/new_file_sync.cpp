#include "engine/settings/new_file_sync.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdlib>
#include <system_error>

#include "engine/settings/sqlite_files.h"

namespace engine {

namespace {

// Opens the file anew into `file` (room for the layer's handle) through the connection's file
// system layer, which keeps the locks the connection holds on it when this handle closes, and
// syncs it.
bool SyncOwnHandle(sqlite3_vfs* vfs, const char* name, sqlite3_file* file) {
    // A thread's first allocation sets up its heap, which takes a while: made here, it is not
    // made inside the layer's one small allocation, under the lock all of SQLite's share.
    std::free(std::malloc(1));
    int flags = 0;
    bool ok = vfs->xOpen(vfs, name, file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) ==
              SQLITE_OK;
    ok = ok && file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
    if (file->pMethods != nullptr) file->pMethods->xClose(file);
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
            path_ = name;
            handle_.assign((std::size_t(vfs->szOsFile) + sizeof(std::max_align_t) - 1) /
                               sizeof(std::max_align_t),
                           std::max_align_t{});
            auto* file = reinterpret_cast<sqlite3_file*>(handle_.data());
            thread_ = std::thread(
                [this, vfs, file] { synced_ = SyncOwnHandle(vfs, path_.c_str(), file); });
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
