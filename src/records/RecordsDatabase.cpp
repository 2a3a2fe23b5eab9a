/*
 * Keeps play records in one SQLite file and turns each SQLite failure met while opening, reading
 * or writing into a single remembered fault. The constructor opens the file and OpenSchema checks
 * or creates its tables, setting readable_ and fault_, on which the later calls depend: reads need
 * readable_, writes also need fault_ to be None. A write is BEGIN IMMEDIATE, Write and COMMIT
 * chained so that the first failure stops it, and Fail rolls back what was begun. A read steps one
 * Statement and returns default values when it cannot answer.
 */
#include "records/RecordsDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace qor::records {
namespace {

// Version 1 of the schema (docs/records.md).  A later version adds its
// changes after these and raises user_version; this version refuses any
// database of a higher one.
constexpr const char* SchemaV1 = R"sql(
CREATE TABLE stages (
    id            INTEGER PRIMARY KEY,
    pack          TEXT    NOT NULL,
    stage_no      INTEGER NOT NULL,
    digest        TEXT    NOT NULL,
    played_ms     INTEGER NOT NULL DEFAULT 0,
    hints         INTEGER NOT NULL DEFAULT 0,
    attempt_ms    INTEGER NOT NULL DEFAULT 0,
    attempt_hints INTEGER NOT NULL DEFAULT 0,
    attempt_open  INTEGER NOT NULL DEFAULT 1,
    UNIQUE (pack, stage_no, digest)
);
CREATE TABLE attempts (
    id       INTEGER PRIMARY KEY,
    stage_id INTEGER NOT NULL REFERENCES stages (id),
    outcome  INTEGER NOT NULL,
    time_ms  INTEGER NOT NULL,
    hints    INTEGER NOT NULL,
    ended_at INTEGER NOT NULL
);
CREATE INDEX attempts_by_stage ON attempts (stage_id, outcome, time_ms);
PRAGMA user_version = 1;
)sql";

// A prepared statement, finalised when it goes.
class Statement {
public:
    // A failed prepare leaves stmt_ null and its error in code_, which Bind and Step then hand on
    // untouched; finalising a null statement does nothing.
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int Code() const { return code_; }
    Statement& Bind(int i, std::int64_t v) {
        // Binds only while code_ is SQLITE_OK, so the first error of a chain survives until Step
        // returns it. After a Step the code is ROW or DONE and a Bind is ignored: bind everything
        // first.
        if (code_ == SQLITE_OK) code_ = sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
        if (code_ == SQLITE_OK) code_ = sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Fills three parameters in a row. With first = 1 they are ?1 to ?3, which is why the other
    // values of the queries start at ?4.
    Statement& BindKey(const StageKey& k, int first) { return Bind(first, k.Pack).Bind(first + 1, k.StageNo).Bind(first + 2, k.Digest); }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() {
        // ROW and DONE pass so that a loop can step again; an earlier error is returned without
        // running anything.
        if (code_ != SQLITE_OK && code_ != SQLITE_ROW && code_ != SQLITE_DONE) return code_;
        return code_ = sqlite3_step(stmt_);
    }
    // Columns count from 0, parameters from 1. Valid only after Step gave SQLITE_ROW; a NULL reads
    // as 0, so ask IsNull where the two differ.
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The byte count is asked after the text, so it is the length of the UTF-8 form just
        // fetched.
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_;
};

// A file that cannot be made where its folder cannot be written to.
bool FolderReadOnly(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent path and is checked against the current folder. errno is
    // looked at only when access has failed.
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

// DONE and ROW are not zero, so testing for SQLITE_OK alone would take a completed INSERT for a
// failure.
bool Ok(int code) { return code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW; }

}  // namespace

RecordsDatabase::RecordsDatabase(const std::string& path) : path_(path) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // With ec a failure does not throw. It is not examined here: without the folder the open below
    // fails, and Fail names the fault.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // A database that is not there is created; one that cannot be written
    // is opened for reading (sqlite3_db_readonly tells).
    const int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually gives a handle even when the open fails; Fail reads its message and the
    // destructor closes it.
    if (code != SQLITE_OK) {
        Fail(code);
        return;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Set before OpenSchema, which is the first to read the file. A lock held for less than about
    // 250 ms is waited out instead of becoming a fault that ends writing.
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    OpenSchema();
}

// Each Statement is local to its method, so none is left to keep the connection from closing.
RecordsDatabase::~RecordsDatabase() { sqlite3_close(db_); }

// Reads the schema's version: 0 with no table is a new database, made here;
// a version above ours, or tables of a version 0, are not ours to change.
bool RecordsDatabase::OpenSchema() {
    Statement version(db_, "PRAGMA user_version");
    // Opening does not read the file's header, so a file that is no database is first noticed
    // here.
    if (version.Step() != SQLITE_ROW) return Fail(version.Code());
    const std::int64_t found = version.Int(0);
    Statement tables(db_, "SELECT count(*) FROM sqlite_master");
    if (tables.Step() != SQLITE_ROW) return Fail(tables.Code());
    if (found > SchemaVersion) {
        fault_ = Fault::NewerSchema;
        detail_ = "schema version " + std::to_string(found);
        return false;
    }
    if (found == 0 && tables.Int(0) != 0) {
        fault_ = Fault::Damaged;
        detail_ = "tables of no known schema";
        return false;
    }
    // Set before the read-only check: a read-only file of version 1 stays readable, while an empty
    // one of version 0 does not.
    readable_ = found == SchemaVersion;
    if (sqlite3_db_readonly(db_, "main") == 1) {
        fault_ = Fault::ReadOnly;
        detail_ = "read-only";
        return false;
    }
    // The tables and user_version are committed together, so an interrupted creation leaves
    // version 0 without tables and the next opening makes them again.
    if (found != SchemaVersion && !(Exec("BEGIN IMMEDIATE") && Exec(SchemaV1) && Exec("COMMIT"))) return false;
    readable_ = true;
    UseWriteAheadLog();
    return true;
}

// A commit in SQLite's write-ahead log is one sync of the log; the rollback
// journal takes three (the journal twice, the database), which on a busy
// disk is the difference between a few milliseconds and tens.  Commits stay
// durable (synchronous FULL).  Where the log cannot be used (a file system
// without shared memory, another connection in the way) the journal stays,
// slower but as safe.
void RecordsDatabase::UseWriteAheadLog() {
    // The results do not go to Fail, so a refusal leaves writing enabled. SQLite cannot change to
    // the log inside a transaction, hence the call after COMMIT.
    sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    // The log mode stays with the file, but synchronous belongs to the connection and is set at
    // each opening.
    sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

// Notes the fault of a failed call; an open transaction is rolled back.
bool RecordsDatabase::Fail(int code) {
    // The first fault is kept, since later ones are often its consequences.
    if (fault_ != Fault::None) return false;
    // The low byte of an extended code is its primary code: 1034 (a failed fsync) & 0xff = 10,
    // SQLITE_IOERR.
    const int primary = code & 0xff;
    // Taken before the ROLLBACK below, which may change it.
    const int err = db_ ? sqlite3_system_errno(db_) : 0;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: fault_ = Fault::Locked; break;
    case SQLITE_READONLY: fault_ = Fault::ReadOnly; break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: fault_ = Fault::Damaged; break;
    case SQLITE_FULL: fault_ = Fault::DiskFull; break;
    case SQLITE_IOERR: fault_ = err == ENOSPC || err == EFBIG || err == EDQUOT ? Fault::DiskFull : Fault::Unavailable; break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    // The folder is tested last, for when the system's error number does not tell the reason.
    case SQLITE_AUTH: fault_ = err == EACCES || err == EROFS || err == EPERM || FolderReadOnly(path_) ? Fault::ReadOnly : Fault::Unavailable; break;
    default: fault_ = Fault::Unavailable; break;
    }
    // Damage ends reading too. After Locked or DiskFull readable_ stays as it was, and loads still
    // try.
    if (fault_ == Fault::Damaged || fault_ == Fault::NewerSchema) readable_ = false;
    // Copied before the ROLLBACK, which would replace the connection's message.
    detail_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    // Autocommit is off only inside a transaction. SQLite ends some transactions itself on an
    // error, and then there is nothing to roll back.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool RecordsDatabase::Exec(const char* sql) {
    // Runs all statements of the string in turn and stops at the first error, so the whole schema
    // goes in one call.
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK || Fail(code);
}

SavedAttempt RecordsDatabase::LoadAttempt(const StageKey& stage) {
    SavedAttempt attempt;
    if (!readable_) return attempt;
    Statement q(db_, "SELECT attempt_ms, attempt_hints, attempt_open FROM stages WHERE pack = ?1 AND stage_no = ?2 AND digest = ?3");
    q.BindKey(stage, 1);
    const int code = q.Step();
    // The key is unique, so one step is enough. DONE means no row, and the default attempt (0 ms,
    // no hints, open) is returned without a fault.
    if (code == SQLITE_ROW) attempt = SavedAttempt{q.Int(0), static_cast<std::int32_t>(q.Int(1)), q.Int(2) != 0};
    else if (code != SQLITE_DONE) Fail(code);
    return attempt;
}

// The stage's row, made when missing, then its attempt and totals.
bool RecordsDatabase::Write(const StageKey& stage, const SavedAttempt& attempt, std::int64_t playedMs, std::int32_t hints) {
    // An existing row is left alone, keeping its totals and the id that attempts refer to.
    Statement add(db_, "INSERT INTO stages (pack, stage_no, digest) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING");
    if (!Ok(add.BindKey(stage, 1).Step())) return Fail(add.Code());
    // The attempt's values replace the old ones, but playedMs and hints are added: 60000 played
    // and playedMs 5000 give 65000. Pass only what is new since the last save, or time is counted
    // twice.
    Statement set(db_,
                  "UPDATE stages SET attempt_ms = ?4, attempt_hints = ?5, attempt_open = ?6, played_ms = played_ms + ?7,"
                  " hints = hints + ?8 WHERE pack = ?1 AND stage_no = ?2 AND digest = ?3");
    set.BindKey(stage, 1).Bind(4, attempt.TimeMs).Bind(5, attempt.Hints).Bind(6, attempt.Open ? 1 : 0).Bind(7, playedMs).Bind(8, hints);
    return Ok(set.Step()) || Fail(set.Code());
}

bool RecordsDatabase::SaveAttempt(const StageKey& stage, const SavedAttempt& attempt, std::int64_t playedMs, std::int32_t hints) {
    if (!CanWrite()) return false;
    return Exec("BEGIN IMMEDIATE") && Write(stage, attempt, playedMs, hints) && Exec("COMMIT");
}

bool RecordsDatabase::RecordEnd(const StageKey& stage, Outcome outcome, std::int64_t timeMs, std::int32_t hintsUsed, std::int64_t when,
                                const SavedAttempt& attempt, std::int64_t playedMs, std::int32_t hints) {
    if (!CanWrite()) return false;
    if (!Exec("BEGIN IMMEDIATE") || !Write(stage, attempt, playedMs, hints)) return false;
    // The stage's id is looked up by its key. Write must come first: for a new stage the SELECT
    // would otherwise find no row and insert nothing, without an error.
    Statement add(db_,
                  "INSERT INTO attempts (stage_id, outcome, time_ms, hints, ended_at)"
                  " SELECT id, ?4, ?5, ?6, ?7 FROM stages WHERE pack = ?1 AND stage_no = ?2 AND digest = ?3");
    // The outcome is stored as its number, and the queries compare it with 1, so the values of
    // Outcome are part of the file format.
    add.BindKey(stage, 1).Bind(4, static_cast<std::int64_t>(outcome)).Bind(5, timeMs).Bind(6, hintsUsed).Bind(7, when);
    if (!Ok(add.Step())) return Fail(add.Code());
    return Exec("COMMIT");
}

std::int64_t RecordsDatabase::BestTime(const StageKey& stage) {
    if (!readable_) return -1;
    Statement q(db_,
                "SELECT min(a.time_ms) FROM attempts a JOIN stages s ON s.id = a.stage_id"
                " WHERE s.pack = ?1 AND s.stage_no = ?2 AND s.digest = ?3 AND a.outcome = 1");
    q.BindKey(stage, 1);
    const int code = q.Step();
    // min without GROUP BY yields one row even when nothing matches, so any other result is an
    // error.
    if (code != SQLITE_ROW) {
        Fail(code);
        return -1;
    }
    return q.IsNull(0) ? -1 : q.Int(0);
}

std::vector<StageRecord> RecordsDatabase::PackRecords(const std::string& pack) {
    std::vector<StageRecord> records;
    if (!readable_) return records;
    // The two subqueries are independent: finishes of 80000 ms with 2 hints and 95000 ms with none
    // give BestMs 80000 and FinishedWithoutHints true. A stage number appears once for each digest
    // kept.
    Statement q(db_,
                "SELECT s.stage_no, s.digest, s.played_ms, s.hints,"
                " (SELECT min(time_ms) FROM attempts a WHERE a.stage_id = s.id AND a.outcome = 1),"
                " EXISTS (SELECT 1 FROM attempts a WHERE a.stage_id = s.id AND a.outcome = 1 AND a.hints = 0)"
                " FROM stages s WHERE s.pack = ?1");
    q.Bind(1, pack);
    int code;
    while ((code = q.Step()) == SQLITE_ROW) {
        StageRecord r;
        r.StageNo = static_cast<std::int32_t>(q.Int(0));
        r.Digest = q.Text(1);
        r.PlayedMs = q.Int(2);
        r.Hints = static_cast<std::int32_t>(q.Int(3));
        r.BestMs = q.IsNull(4) ? -1 : q.Int(4);
        r.FinishedWithoutHints = q.Int(5) != 0;
        records.push_back(std::move(r));
    }
    // After an error the rows read so far are still returned, with the fault noted.
    if (code != SQLITE_DONE) Fail(code);
    return records;
}

Totals RecordsDatabase::AllTotals() {
    Totals totals;
    if (!readable_) return totals;
    // DISTINCT counts a stage finished three times once. The sums are NULL over an empty table,
    // which coalesce turns into 0.
    Statement q(db_,
                "SELECT (SELECT count(DISTINCT stage_id) FROM attempts WHERE outcome = 1),"
                " coalesce(sum(played_ms), 0), coalesce(sum(hints), 0) FROM stages");
    const int code = q.Step();
    if (code != SQLITE_ROW) {
        Fail(code);
        return totals;
    }
    totals.StagesFinished = static_cast<std::int32_t>(q.Int(0));
    totals.PlayedMs = q.Int(1);
    totals.Hints = q.Int(2);
    return totals;
}

const char* FaultText(Fault fault) {
    switch (fault) {
    case Fault::None: return "";
    case Fault::NewerSchema: return "新しい版の Qorvan2 で書かれた記録のため、この版では使えません。";
    case Fault::Damaged: return "記録のファイルが壊れています。";
    case Fault::Locked: return "記録のファイルをほかのプログラムが使用中です。";
    case Fault::ReadOnly: return "記録のファイルに書き込めません。";
    case Fault::DiskFull: return "ディスクがいっぱいです。";
    case Fault::Unavailable: return "記録のファイルを開けません。";
    }
    // Reached only by a value outside the enum, as each named fault returns above.
    return "";
}

}  // namespace qor::records
