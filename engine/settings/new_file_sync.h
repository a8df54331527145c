#pragma once
// The one sync of a new SQLite file, kept off the path of the program that made it.
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace engine {

// Syncs the main file of a database just laid out, on a thread of its own and through a handle
// of its own, while the caller goes on with the connection. Every commit of the connection waits
// for it first: a log synced before the main file holding its header could not be read back
// after a power cut, so nothing is counted on the disk before that file is.
class NewFileSync {
  public:
    // Starts syncing the main file of `db`, whose layout is written; `db` must outlive this.
    explicit NewFileSync(sqlite3* db);
    // Waits for the sync; the connection's commits no longer wait for anything.
    ~NewFileSync();
    NewFileSync(const NewFileSync&) = delete;
    NewFileSync& operator=(const NewFileSync&) = delete;

    // True once the main file is on the disk. Waits for the sync, and syncs through the
    // connection when that one failed or could not be started; false when the disk refuses.
    bool Wait();

  private:
    static int BeforeCommit(void* self);

    sqlite3* db_;
    std::string path_;                      // the main file, as the thread opens it
    std::vector<std::max_align_t> handle_;  // room for the thread's handle of it
    std::thread thread_;
    bool synced_ = false;  // the thread's answer, read once it is joined
    bool done_ = false;
};

}  // namespace engine
