/*
 * Checks the order in which a new SQLite file and its write-ahead log are synced to disk. A
 * recording layer becomes SQLite's default file system, forwards file calls to the real one and
 * notes each main or log sync under a mutex, since syncs may come from more than one thread. Each
 * case creates, fills and closes a store, and the test then reads the recorded list. The layer has
 * to be installed before the store opens and removed after it has closed, because open files use
 * its method table.
 */
#include "engine/settings/new_file_sync.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings/sqlite_settings.h"
#include "sdk/desktop/sqlite_db.h"
#include "tests/engine/settings/temp_folder.h"

namespace {

// A file system layer over the real one that notes every sync of a main file ("main") or of a
// log ("log") in the order they end, and can make a main file's sync slow.
class SyncRecorder {
  public:
    static void Install(int slowMainMs) {
        slowMs_ = slowMainMs;
        Syncs().clear();
        // Looked up before the recorder is registered: afterwards the default would be the
        // recorder itself, and Open would call itself without end.
        real_ = sqlite3_vfs_find(nullptr);
        // Starting from a copy leaves the calls that are not replaced, such as deleting a file or
        // building a full path, going straight to the real functions.
        vfs_ = *real_;
        vfs_.zName = "sync-recorder";
        // SQLite allocates this many bytes for each handle it passes to xOpen, so the size must be
        // that of the wrapper; the real handle gets its own allocation in Open.
        vfs_.szOsFile = int(sizeof(File));
        vfs_.pNext = nullptr;
        vfs_.xOpen = Open;
        // The 1 makes this the default, so code that opens a database without naming a file system
        // goes through it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    static void Remove() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    static std::vector<std::string> Taken() {
        std::lock_guard<std::mutex> lock(mutex_);
        return Syncs();
    }

  private:
    struct File {
        // Must stay the first member: SQLite only knows the sqlite3_file pointer, which the
        // callbacks cast back to File.
        sqlite3_file base;
        sqlite3_file* real;
        bool log;
        bool main;
    };
    static std::vector<std::string>& Syncs() {
        static std::vector<std::string> syncs;
        return syncs;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        auto* file = reinterpret_cast<File*>(f);
        file->base.pMethods = nullptr;
        file->real = static_cast<sqlite3_file*>(sqlite3_malloc(real_->szOsFile));
        file->log = (flags & SQLITE_OPEN_WAL) != 0;
        file->main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        const int rc = real_->xOpen(real_, name, file->real, flags, out);
        // Decided by pMethods and not by rc, because SQLite calls xClose even after a failed open
        // when methods are set. Then the wrapper stays and xClose frees the real handle; otherwise
        // it has to be freed here.
        if (file->real->pMethods == nullptr) {
            sqlite3_free(file->real);
            return rc;
        }
        static sqlite3_io_methods methods;
        const sqlite3_io_methods& r = *file->real->pMethods;
        methods = r;
        methods.xClose = [](sqlite3_file* f) {
            sqlite3_file* real = Real(f);
            const int rc = real->pMethods->xClose(real);
            sqlite3_free(real);
            return rc;
        };
        methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), p, n, at);
        };
        methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xWrite(Real(f), p, n, at);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            auto* file = reinterpret_cast<File*>(f);
            // The sleep comes before the real sync and outside the mutex, so a log sync on another
            // thread can finish meanwhile. With 50 ms, a log that did not wait would be recorded
            // first and "log" would head the list.
            if (file->main && slowMs_ > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(slowMs_));
            const int rc = file->real->pMethods->xSync(file->real, flags);
            std::lock_guard<std::mutex> lock(mutex_);
            if (file->main || file->log) Syncs().push_back(file->main ? "main" : "log");
            return rc;
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        methods.xUnlock = [](sqlite3_file* f, int l) {
            return Real(f)->pMethods->xUnlock(Real(f), l);
        };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) {
            return Real(f)->pMethods->xSectorSize(Real(f));
        };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int i, int size, int extend, void volatile** p) {
            return Real(f)->pMethods->xShmMap(Real(f), i, size, extend, p);
        };
        methods.xShmLock = [](sqlite3_file* f, int at, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), at, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int remove) {
            return Real(f)->pMethods->xShmUnmap(Real(f), remove);
        };
        // No memory-mapped reads: they would hand out the real file's pages.
        methods.iVersion = 2;
        // Version 2 of the method table ends with the shared-memory calls, which write-ahead
        // logging uses; the two fetch entries belong to version 3.
        methods.xFetch = nullptr;
        methods.xUnfetch = nullptr;
        file->base.pMethods = &methods;
        return rc;
    }

    static inline sqlite3_vfs* real_ = nullptr;
    // Static because SQLite keeps the pointer for as long as the layer is registered.
    static inline sqlite3_vfs vfs_{};
    static inline int slowMs_ = 0;
    static inline std::mutex mutex_;
};

struct NewFileCase {
    const char* name;
    // Makes a new file at the path, writes to it and closes it.
    std::function<void(const std::string& path)> writeAndClose;
};

class NewFileSyncTest : public ::testing::TestWithParam<NewFileCase> {
  protected:
    // Runs after a failed assertion too, so the real file system is the default again for later
    // tests.
    void TearDown() override { SyncRecorder::Remove(); }
    quillory_test::TempFolder folder;
};

// The main file of a new store goes to the disk beside the program, and slowly here, yet no log
// is synced before it: a log whose file has no header yet would be thrown away after a power cut.
TEST_P(NewFileSyncTest, NoLogIsSyncedBeforeTheNewMainFile) {
    SyncRecorder::Install(50);
    GetParam().writeAndClose(folder.File("new.db"));
    const std::vector<std::string> syncs = SyncRecorder::Taken();
    ASSERT_FALSE(syncs.empty());
    EXPECT_EQ(syncs.front(), "main");
    // Without this check the test would also pass if the log had never been synced at all.
    EXPECT_NE(std::find(syncs.begin(), syncs.end(), "log"), syncs.end());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, NewFileSyncTest,
    ::testing::Values(NewFileCase{"SettingsStore",
                                  [](const std::string& path) {
                                      auto store = engine::SqliteSettings::Open(path, nullptr);
                                      ASSERT_NE(store, nullptr);
                                      store->SetInt("Level", 3);
                                      // The store is still open here and closes when the lambda
                                      // returns, so syncs made by the close are in the list before
                                      // the test reads it.
                                      EXPECT_TRUE(store->Flush());
                                  }},
                      NewFileCase{"ServiceLog",
                                  [](const std::string& path) {
                                      sdk::desktop::SqliteDb db;
                                      ASSERT_TRUE(db.OpenWritable(
                                          path, sdk::desktop::SqliteDb::Sync::Normal,
                                          "CREATE TABLE log(line TEXT);"));
                                      EXPECT_TRUE(db.Exec("INSERT INTO log VALUES('started')"));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
