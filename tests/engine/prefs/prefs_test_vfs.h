/*
 * Wraps SQLite's default VFS in one that passes work on to the real one and returns errors
 * according to mode. The constructor copies the real VFS, replaces opening and deleting, and
 * registers the copy as the default, so connections opened by default from then on go through it.
 * An open file is a File record with the real file's record directly behind it, and the forwarding
 * methods step from the first to the second. The mode is looked up at the time of a call, so a
 * test can switch it while a store is open. Stores must be closed before the FaultyDisk is
 * destroyed, because their files point back to it.
 */
#pragma once
// A stand-in for the disk under the store: while a FaultyDisk lives, every SQLite file of the
// process goes through it, and it can act as a read-only save folder or a full disk. The tests
// run as root, whom file permissions do not stop, so the faults are made here instead.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <new>
#include <string>

namespace engine::testing {

class FaultyDisk {
  public:
    // ReadOnlyFolder acts on opening, deleting and the first mapping of a "-shm" file; a file
    // already open for writing still takes writes after a switch to it. Full acts on writes and on
    // growing the index, while opening and deleting still go through.
    enum class Mode { Fine, ReadOnlyFolder, Full };

    FaultyDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        // Copying the whole struct keeps the real functions for what is not replaced below, such
        // as path handling and time.
        vfs_ = *real_;
        vfs_.zName = "faultydisk";
        vfs_.pAppData = this;
        // SQLite allocates this many bytes for a file before calling open(), so the size must
        // cover both our record and the real one behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &FaultyDisk::open;
        vfs_.xDelete = &FaultyDisk::remove;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() { sqlite3_vfs_unregister(&vfs_); }
    // SQLite keeps the address of vfs_, and pAppData points at this object, so it must not be
    // copied or moved.
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    Mode mode = Mode::Fine;

  private:
    struct File {
        sqlite3_file base;
        FaultyDisk* disk;
        std::string path;
        // The real record starts right after this one, in the extra szOsFile bytes asked for in
        // the constructor.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static FaultyDisk& of(sqlite3_vfs* v) { return *static_cast<FaultyDisk*>(v->pAppData); }
    static File& of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static bool exists(const std::string& p) {
        std::error_code ec;
        return std::filesystem::exists(p, ec);
    }

    static int open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags,
                    int* outFlags) {
        FaultyDisk& d = of(v);
        File& file = of(f);
        // With pMethods left null, a failed open tells SQLite that there is nothing to close, so
        // close() does not run on a record whose path was not yet constructed.
        std::memset(&file.base, 0, sizeof(file.base));
        // SQLite passes a null name for temporary files, and a std::string cannot be built from
        // null.
        const std::string path = name ? name : "";
        if (d.mode == Mode::ReadOnlyFolder && (flags & SQLITE_OPEN_READWRITE)) {
            // Nothing new can be made; what exists opens for reading only, as SQLite does when
            // the system refuses to write a file.
            if (!exists(path)) return SQLITE_CANTOPEN;
            // CREATE has to go together with READWRITE, since SQLite allows it only in combination
            // with that flag.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        // The real VFS gets itself as the first argument, not v, because pAppData in our copy has
        // been overwritten.
        const int rc = d.real_->xOpen(d.real_, name, file.real(), flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        file.disk = &d;
        // SQLite hands over raw memory, so the string is constructed in place; assigning to it
        // would use an object that does not exist yet. close() destroys it by hand for the same
        // reason.
        new (&file.path) std::string(path);
        file.base.pMethods = &kMethods;
        return SQLITE_OK;
    }
    static int remove(sqlite3_vfs* v, const char* name, int syncDir) {
        FaultyDisk& d = of(v);
        // Deleting a file changes its folder, so a read-only folder refuses it, whatever the file.
        if (d.mode == Mode::ReadOnlyFolder) return SQLITE_IOERR_DELETE;
        return d.real_->xDelete(d.real_, name, syncDir);
    }

    static int close(sqlite3_file* f) {
        File& file = of(f);
        const int rc = file.real()->pMethods ? file.real()->pMethods->xClose(file.real()) : 0;
        file.path.~basic_string();
        return rc;
    }
    static int read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
        return of(f).real()->pMethods->xRead(of(f).real(), buf, n, at);
    }
    static int write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
        // Any write fails, even one over bytes the file already has. Truncating and syncing still
        // pass through, as they need no new room.
        if (of(f).disk->mode == Mode::Full) return SQLITE_FULL;
        return of(f).real()->pMethods->xWrite(of(f).real(), buf, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        return of(f).real()->pMethods->xTruncate(of(f).real(), size);
    }
    static int sync(sqlite3_file* f, int flags) {
        return of(f).real()->pMethods->xSync(of(f).real(), flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return of(f).real()->pMethods->xFileSize(of(f).real(), size);
    }
    static int lock(sqlite3_file* f, int level) {
        return of(f).real()->pMethods->xLock(of(f).real(), level);
    }
    static int unlock(sqlite3_file* f, int level) {
        return of(f).real()->pMethods->xUnlock(of(f).real(), level);
    }
    static int checkReserved(sqlite3_file* f, int* out) {
        return of(f).real()->pMethods->xCheckReservedLock(of(f).real(), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return of(f).real()->pMethods->xFileControl(of(f).real(), op, arg);
    }
    static int sectorSize(sqlite3_file* f) {
        return of(f).real()->pMethods->xSectorSize(of(f).real());
    }
    static int deviceCharacteristics(sqlite3_file* f) {
        return of(f).real()->pMethods->xDeviceCharacteristics(of(f).real());
    }
    // The log's index file "<db>-shm" is made by the system layer itself, not through open():
    // a read-only folder cannot make it and a full disk cannot grow it.
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        File& file = of(f);
        // The path is that of the database file, so for "prefs.db" this looks for "prefs.db-shm".
        // An index that already exists can still be mapped in read-only mode, and on a full disk
        // as long as SQLite does not ask to extend it.
        const bool fresh = !exists(file.path + "-shm");
        if (file.disk->mode == Mode::ReadOnlyFolder && fresh) return SQLITE_CANTOPEN;
        if (file.disk->mode == Mode::Full && (fresh || extend)) return SQLITE_IOERR_SHMSIZE;
        return file.real()->pMethods->xShmMap(file.real(), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return of(f).real()->pMethods->xShmLock(of(f).real(), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { of(f).real()->pMethods->xShmBarrier(of(f).real()); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) {
        return of(f).real()->pMethods->xShmUnmap(of(f).real(), deleteFlag);
    }

    // The entries are positional and must keep the order of sqlite3_io_methods. Version 2 is what
    // tells SQLite that the four shm methods are present, which a write-ahead log with a shared
    // index needs; the two null entries are the memory-mapping calls of version 3 and are not used
    // at version 2.
    static constexpr sqlite3_io_methods kMethods = {2,
                                                    &close,
                                                    &read,
                                                    &write,
                                                    &truncate,
                                                    &sync,
                                                    &fileSize,
                                                    &lock,
                                                    &unlock,
                                                    &checkReserved,
                                                    &fileControl,
                                                    &sectorSize,
                                                    &deviceCharacteristics,
                                                    &shmMap,
                                                    &shmLock,
                                                    &shmBarrier,
                                                    &shmUnmap,
                                                    nullptr,
                                                    nullptr};

    // The VFS that was the default when this object was made; it does the actual work and is not
    // owned here.
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
};

}  // namespace engine::testing
