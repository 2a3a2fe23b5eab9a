// The records of play: one SQLite database in the player's data folder
// holding, for every stage played, the attempt in progress (its time and
// hints, kept across stage changes and runs), the time and hints of every
// attempt (the stage's total of play), and each attempt that ended,
// finished or given up, with its time, hints and date.  The schema and its
// versions are in docs/records.md.
//
// Every write is one transaction.  A database that cannot be used (damaged,
// of a newer schema, locked by another process, read-only, a full disk)
// never stops play: the call that meets the fault returns false, the object
// remembers the fault (Fault()) and does nothing more for the run, so that
// the game tells the player once.  Nothing here throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace qor::records {

// A stage: its stage file's name (without the folder, so every copy of a
// pack shares its records), its number in the file, and its picture's digest
// (puzzle/StageDigest.h), so a different stage at the same place inherits
// nothing.
struct StageKey {
    std::string Pack;
    std::int32_t StageNo = 0;
    std::string Digest;
};

// The attempt in progress at a stage.
struct SavedAttempt {
    std::int64_t TimeMs = 0;
    std::int32_t Hints = 0;
    bool Open = true;   // false once finished or given up, until a new attempt
    bool operator==(const SavedAttempt&) const = default;
};

enum class Outcome { Finished = 1, GivenUp = 2 };

// What the stage overview shows of one stage.
struct StageRecord {
    std::int32_t StageNo = 0;
    std::string Digest;
    std::int64_t BestMs = -1;          // the least time of the finished attempts; -1: none
    bool FinishedWithoutHints = false; // some finished attempt used no hint
    std::int64_t PlayedMs = 0;         // every attempt's time
    std::int32_t Hints = 0;            // every attempt's hints
};

struct Totals {
    std::int32_t StagesFinished = 0;   // stages with a finished attempt
    std::int64_t PlayedMs = 0;
    std::int64_t Hints = 0;
};

enum class Fault {
    None,
    NewerSchema,   // written by a later version of the game: left untouched
    Damaged,       // not a database of ours, or corrupt
    Locked,        // another process holds it
    ReadOnly,      // the file or its folder cannot be written
    DiskFull,
    Unavailable,   // cannot be opened or created for another reason
};

class RecordsDatabase {
public:
    static constexpr int SchemaVersion = 1;
    static constexpr int BusyTimeoutMs = 250;

    // Opens the database at `path`, creating it (and its folder) when
    // missing, and checks its schema.  A fault found here leaves it unusable
    // for writing; a read-only database of this schema can still be read.
    explicit RecordsDatabase(const std::string& path);
    ~RecordsDatabase();
    RecordsDatabase(const RecordsDatabase&) = delete;
    RecordsDatabase& operator=(const RecordsDatabase&) = delete;

    Fault FaultFound() const { return fault_; }
    const std::string& FaultDetail() const { return detail_; }   // SQLite's words, for the curious
    bool CanRead() const { return readable_; }
    bool CanWrite() const { return readable_ && fault_ == Fault::None; }

    // The attempt in progress at `stage`; a fresh one when none is kept.
    SavedAttempt LoadAttempt(const StageKey& stage);
    // Keeps the attempt in progress and adds `playedMs` and `hints` to the
    // stage's totals, in one transaction.
    bool SaveAttempt(const StageKey& stage, const SavedAttempt& attempt, std::int64_t playedMs, std::int32_t hints);
    // Records an ended attempt (time, hints, `when` in seconds since 1970)
    // with the save above, in one transaction.
    bool RecordEnd(const StageKey& stage, Outcome outcome, std::int64_t timeMs, std::int32_t hintsUsed, std::int64_t when,
                   const SavedAttempt& attempt, std::int64_t playedMs, std::int32_t hints);
    // The best time of `stage`, -1 when it has no finished attempt.
    std::int64_t BestTime(const StageKey& stage);
    // Every stage kept for the stage file named `pack`, in no order.
    std::vector<StageRecord> PackRecords(const std::string& pack);
    Totals AllTotals();

private:
    bool Fail(int code);
    bool Exec(const char* sql);
    bool OpenSchema();
    void UseWriteAheadLog();
    bool Write(const StageKey& stage, const SavedAttempt& attempt, std::int64_t playedMs, std::int32_t hints);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readable_ = false;
    Fault fault_ = Fault::None;
    std::string detail_;
};

// The words a player reads for a fault, in Japanese.
const char* FaultText(Fault fault);

}  // namespace qor::records
