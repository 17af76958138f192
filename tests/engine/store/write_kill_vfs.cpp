#include "write_kill_vfs.h"

#include <sqlite3.h>
#include <unistd.h>

namespace boltfall_test {
namespace {

bool armed = false;
int killAt = 0;
int writes = 0;

// A file of this layer: the system layer's file follows it in the same allocation.
struct File {
  // Must stay the first member: SQLite passes around a sqlite3_file pointer, which is cast back to
  // File.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

// Called with the result of a write that has just been made: the kill comes right after it, so
// the last kill point of an action falls after its last write.
int KillPoint(int result) {
  if (!armed) return result;
  ++writes;
  // The count is at least 1 here, so a killAt of 0 never matches. With 3, the first two operations
  // return normally and the process ends once the third has been made. _exit skips destructors,
  // atexit handlers and the flushing of stdio buffers.
  if (writes == killAt) _exit(WriteKillVfs::kExitCode);
  return result;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  return KillPoint(Real(f)->pMethods->xWrite(Real(f), b, n, o));
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return KillPoint(Real(f)->pMethods->xTruncate(Real(f), size)); }
int Sync(sqlite3_file* f, int flags) { return KillPoint(Real(f)->pMethods->xSync(Real(f), flags)); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), o, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

sqlite3_vfs* system = nullptr;
sqlite3_vfs layer;

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  File* own = reinterpret_cast<File*>(file);
  // Points just past this struct, into the extra room that Install reserves through szOsFile.
  own->real = reinterpret_cast<sqlite3_file*>(own + 1);
  // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
  // system layer has set its own.
  own->base.pMethods = nullptr;
  const int result = system->xOpen(system, name, own->real, flags, outFlags);
  // Only a file the system layer opened may be closed through this layer.
  if (own->real->pMethods) own->base.pMethods = &kMethods;
  return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return KillPoint(system->xDelete(system, name, syncDir)); }

}  // namespace

void WriteKillVfs::Install() {
  // After the first call the default VFS is this layer itself; looking it up again would make Open
  // and Delete call themselves without end.
  if (system) return;
  system = sqlite3_vfs_find(nullptr);
  // Copying the system VFS keeps its other entry points and settings; only opening and deleting
  // are replaced below.
  layer = *system;
  layer.zName = "write-kill";
  // SQLite allocates this many bytes per file, so the size must cover both File and the system's
  // object behind it.
  layer.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
  layer.xOpen = Open;
  layer.xDelete = Delete;
  layer.pNext = nullptr;
  sqlite3_vfs_register(&layer, 1);
}

void WriteKillVfs::Arm(int at) {
  killAt = at;
  writes = 0;
  armed = true;
}

int WriteKillVfs::Disarm() {
  armed = false;
  return writes;
}

}  // namespace boltfall_test
