// Recording an attempt (one transaction: the stage's row, the attempt, its
// commit synced to disk by SQLite) and saving the clock, each timed by the
// wall clock over many rounds, into a database that already holds a record
// for 2000 stages.  The target: at most 10 ms to record an attempt.  Beside
// it, in the same run, the disk's own cost: writing 4 KB and fsync, so the
// figure reads as a ratio on a loaded, shared machine.  The database is in
// a scratch folder on the system's temporary folder's disk, whose file
// system is printed: on tmpfs the sync costs nothing and the figure says
// nothing about a disk.  A figure over the target is printed as such; the
// program fails only when the part that is not the disk's own sync (the
// median less the write-and-fsync median) is over it, since a shared disk's
// sync alone can take longer than the whole target.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "LoadAverage.h"
#include "TempFolder.h"
#include "records/RecordsDatabase.h"

namespace {
using Clock = std::chrono::steady_clock;
using namespace qor::records;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    double median, p90, worst;
};

Figures Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[v.size() * 9 / 10], v.back()};
}

StageKey Key(int n) {
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016x", n * 2654435761u);
    return {"pack" + std::to_string(n / 100) + ".qor", n % 100 + 1, digest};
}

double FsyncOnce(const std::string& path) {
    const std::string block(4096, 'x');
    const auto start = Clock::now();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()) || ::fsync(fd) != 0) return -1;
    ::close(fd);
    return Ms(Clock::now() - start);
}

const char* FileSystem(const std::string& folder) {
    struct statfs fs {};
    if (statfs(folder.c_str(), &fs) != 0) return "unknown";
    switch (fs.f_type) {
    case 0xEF53: return "ext2/3/4";
    case 0x01021994: return "tmpfs (no real sync!)";
    case 0x9123683E: return "btrfs";
    case 0x58465342: return "xfs";
    case 0x794C7630: return "overlayfs";
    default: return "other";
    }
}

// 2000 stages with a finished attempt each, in one transaction of a second
// connection (through the game's calls it would be 2000 syncs).
void Fill(const std::string& path) {
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    for (int n = 0; n < 2000; ++n) {
        const StageKey k = Key(n);
        const std::string sql = "INSERT INTO stages (pack, stage_no, digest, played_ms) VALUES ('" + k.Pack + "', " +
                                std::to_string(k.StageNo) + ", '" + k.Digest + "', 90000);"
                                "INSERT INTO attempts (stage_id, outcome, time_ms, hints, ended_at) VALUES (last_insert_rowid(), 1, 90000, 0, 1700000000);";
        sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

}  // namespace

int main() {
    qortest::TempFolder folder("qor-bench-records");
    RecordsDatabase db(folder.File("records.sqlite"));
    if (!db.CanWrite()) {
        std::fprintf(stderr, "records database not usable: %s\n", db.FaultDetail().c_str());
        return 1;
    }
    Fill(folder.File("records.sqlite"));
    const int rounds = 60;
    std::vector<double> record, save, sync;
    for (int r = 0; r < rounds; ++r) {
        const StageKey key = Key(r * 31 % 2000);
        auto start = Clock::now();
        db.RecordEnd(key, Outcome::Finished, 60'000 + r, r % 3, 1'700'000'000 + r, SavedAttempt{60'000 + r, r % 3, false}, 5'000, 1);
        record.push_back(Ms(Clock::now() - start));
        start = Clock::now();
        db.SaveAttempt(key, SavedAttempt{0, 0, true}, 1'000, 0);
        save.push_back(Ms(Clock::now() - start));
        sync.push_back(FsyncOnce(folder.File("sync-probe")));
    }
    if (db.FaultFound() != Fault::None) {
        std::fprintf(stderr, "records database failed: %s\n", db.FaultDetail().c_str());
        return 1;
    }
    const Figures r = Of(record), s = Of(save), d = Of(sync);
    std::printf("records of play: %d rounds, database on %s, load %s\n", rounds, FileSystem(folder.Path().string()),
                qortest::LoadAverage().c_str());
    std::printf("  recording an attempt   median %6.2f ms  p90 %6.2f  worst %6.2f (target 10 ms) %s\n", r.median, r.p90, r.worst,
                r.median <= 10 ? "ok" : "OVER");
    std::printf("  saving the clock       median %6.2f ms  p90 %6.2f  worst %6.2f\n", s.median, s.p90, s.worst);
    std::printf("  4 KB write and fsync   median %6.2f ms  p90 %6.2f  worst %6.2f; recording = %.1fx that\n", d.median, d.p90, d.worst,
                r.median / d.median);
    return r.median - d.median <= 10 ? 0 : 1;
}
