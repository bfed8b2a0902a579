#pragma once
// A nearly full disk under SQLite, without root or a mount: while a SmallDisk lives, SQLite's
// default file system is one whose writes fail as on a full disk (SQLITE_FULL) once the files
// of the folder would take more than the given bytes; they get through again as soon as
// files shrink. One at a time. Header-only, like store_lock.h.

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace gw::test {

// What the regular files directly in the folder take.
inline std::uintmax_t FolderBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) bytes += entry.file_size(error);
    }
    return bytes;
}

class SmallDisk {
  public:
    SmallDisk(std::filesystem::path folder, std::uintmax_t capacity)
        : folder_(std::move(folder)), capacity_(capacity), real_(sqlite3_vfs_find(nullptr)) {
        current_ = this;
        vfs_ = *real_;  // every other call goes to the real file system as it is
        vfs_.zName = "small-disk";
        vfs_.pNext = nullptr;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
    }
    ~SmallDisk() {
        sqlite3_vfs_unregister(&vfs_);
        current_ = nullptr;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

  private:
    // The real file lies right behind this header in the space SQLite gives the file.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* shim = reinterpret_cast<File*>(file);
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        shim->base.pMethods = nullptr;
        const int code = current_->real_->xOpen(current_->real_, name, shim->real, flags, outFlags);
        if (code != SQLITE_OK) {
            if (shim->real->pMethods) shim->real->pMethods->xClose(shim->real);
            return code;
        }
        shim->base.pMethods = &kMethods;
        return SQLITE_OK;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        sqlite3_file* real = Real(file);
        sqlite3_int64 size = 0;
        if (real->pMethods->xFileSize(real, &size) != SQLITE_OK) return SQLITE_IOERR_WRITE;
        const sqlite3_int64 growth = std::max<sqlite3_int64>(0, offset + amount - size);
        if (growth > 0 && FolderBytes(current_->folder_) + growth > current_->capacity_) {
            return SQLITE_FULL;
        }
        return real->pMethods->xWrite(real, data, amount, offset);
    }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
        },
        &Write,
        [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        },
        [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
        [](sqlite3_file* f, int* held) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), held);
        },
        [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** memory) {
            return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, memory);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** memory) {
            return Real(f)->pMethods->xFetch(Real(f), offset, amount, memory);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* memory) {
            return Real(f)->pMethods->xUnfetch(Real(f), offset, memory);
        },
    };

    static inline SmallDisk* current_ = nullptr;
    std::filesystem::path folder_;
    std::uintmax_t capacity_;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
};

}  // namespace gw::test
