// Row locks: a process-wide register answers for this program (two areas of
// one program must exclude each other, and advisory locks of one session
// would not); the database or the lock file answers for other programs.
#include "outside/sibling/SqlSession.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <tuple>

#include "outside/sibling/OdbcStatement.h"
#include "platform/runtime/Error.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

using LockKey = std::tuple<std::string, std::string, uint32_t>;

// Guards gLocks. tryLock and unlock hold it through the database or file call too, so two areas
// cannot both find a row free and both be granted it. It is not recursive: code that already holds
// it must not call holderOf, tryLock or unlock.
std::mutex gLocksMutex;
std::map<LockKey, LockHolder> gLocks;

// A stable 31-bit number for a table name (FNV-1a), for advisory keys and lock-file offsets.
int32_t tableHash(const std::string& table) {
    // Upper-casing first gives one number to a name in any letter case.
    uint32_t h = 2166136261u;
    for (unsigned char c : Upper852(table)) h = (h ^ c) * 16777619u;
    // Clearing the top bit keeps the number non-negative, so it fits a signed INTEGER parameter
    // and can be shifted into a positive file offset. An empty name gives 2166136261 - 2147483648
    // = 18652613.
    return static_cast<int32_t>(h & 0x7fffffff);
}

}  // namespace

SqlSession::~SqlSession() {
    {
        std::lock_guard guard(gLocksMutex);
        // Drops the register entries of this session alone, since space_ is unique to it. The
        // locks themselves end when the file descriptor closes and the writer disconnects.
        std::erase_if(gLocks, [&](const auto& e) { return std::get<0>(e.first) == space_; });
    }
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::string SqlSession::open(const std::string& connectionString, const std::string& lockFile) {
    if (std::string why = reader_.connect(connectionString); !why.empty()) return why;
    // The writer reads whole results at once, so its statements can bind
    // parameters on the server; cursors fetched in blocks use the reader.
    std::string writerString = connectionString;
    // Only the first exact match is changed; a string without the setting goes to the writer as it
    // is.
    if (const std::size_t at = writerString.find("UseDeclareFetch=1"); at != std::string::npos)
        writerString.replace(at, 17, "UseDeclareFetch=0");
    if (std::string why = writer_.connect(writerString); !why.empty()) return why;
    dialect_ = SqlDialect::fromDbmsName(writer_.dbmsName());
    // The object's address keeps two sessions on the same database apart in the register, so the
    // destructor of one cannot erase the locks of the other.
    space_ = OdbcConnection::withoutPassword(connectionString) + "@" + std::to_string(reinterpret_cast<uintptr_t>(this));
    if (dialect_.kind() == SqlDialect::Postgres) {
        // With this setting off, PostgreSQL reads backslashes in ordinary literals as escapes, so
        // the same statement text could mean something else. The session is refused unless the
        // answer begins with "on".
        const Value on = scalar("SHOW standard_conforming_strings");
        if (!on.isText() || on.asText().rfind("on", 0) != 0)
            return "Serwer PostgreSQL musi mieć włączone standard_conforming_strings"_cp;
    }
    if (!lockFile.empty()) {
        // O_CLOEXEC matters because an OFD lock lives as long as any copy of the descriptor: a
        // child program that inherited it would keep rows locked after this session closed.
        lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd_ < 0) return "Nie można otworzyć pliku blokad "_cp + lockFile;
    }
    return {};
}

Value SqlSession::scalar(const std::string& sql, const std::vector<Value>& params) {
    OdbcStatement st(writer_);
    st.execute(sql, params);
    std::vector<Value> row;
    if (!st.fetch(row) || row.empty()) return Value();
    return row[0];
}

long SqlSession::execute(const std::string& sql, const std::vector<Value>& params) {
    OdbcStatement st(writer_);
    st.execute(sql, params);
    return st.rowsAffected();
}

double SqlSession::insertDefault(const std::string& table) {
    // Held over the whole method, so that no other insert on the writer comes between the SQLite
    // INSERT and last_insert_rowid(), which reports the connection's latest row.
    std::lock_guard guard(writer_.lock());
    if (dialect_.kind() == SqlDialect::Postgres)
        return scalar("INSERT INTO " + table + " DEFAULT VALUES RETURNING ID").toNumber();
    if (dialect_.kind() == SqlDialect::Sqlite) {
        execute("INSERT INTO " + table + " DEFAULT VALUES");
        return scalar("SELECT last_insert_rowid()").toNumber();
    }
    return scalar("INSERT INTO " + table + " OUTPUT INSERTED.ID DEFAULT VALUES").toNumber();
}

// Knows only locks granted through this session; a row held by another program gives nullopt.
std::optional<LockHolder> SqlSession::holderOf(const std::string& table, uint32_t id) const {
    std::lock_guard guard(gLocksMutex);
    auto it = gLocks.find({space_, Upper852(table), id});
    if (it == gLocks.end()) return std::nullopt;
    return it->second;
}

bool SqlSession::tryLock(const std::string& table, uint32_t id, LockHolder holder) {
    const LockKey key{space_, Upper852(table), id};
    std::lock_guard guard(gLocksMutex);
    // The register must be asked first: PostgreSQL grants an advisory lock again to the session
    // that has it, and OFD locks on one descriptor never conflict, so neither would keep two areas
    // apart. Locks are not counted, so a repeated tryLock still needs one unlock.
    if (auto it = gLocks.find(key); it != gLocks.end()) return it->second == holder;
    bool granted = false;
    if (dialect_.kind() == SqlDialect::Postgres) {
        // CASE turns the boolean into 1 or 0, so the test does not depend on how the driver
        // returns booleans.
        granted = scalar("SELECT CASE WHEN pg_try_advisory_lock(CAST(? AS INTEGER), CAST(? AS INTEGER)) THEN 1 ELSE 0 END",
                         {Value(tableHash(table)), Value(static_cast<double>(id))})
                      .toNumber() == 1;
    } else if (lockFd_ >= 0) {
        // The table number fills the high half and the row id the low half, so tables never
        // overlap: number 1 with id 5 locks byte 4294967301. The file need not be that long.
        const off_t at = (static_cast<off_t>(tableHash(table)) << 32) | id;
        granted = ByteRangeLock::tryLock(lockFd_, at, 1, true);
    } else {
        granted = true;  // SQL Server: the program's own register only
    }
    if (granted) gLocks[key] = holder;
    return granted;
}

void SqlSession::unlock(const std::string& table, uint32_t id, LockHolder holder) {
    const LockKey key{space_, Upper852(table), id};
    std::lock_guard guard(gLocksMutex);
    auto it = gLocks.find(key);
    // A call from anyone but the holder does nothing, so a late or repeated unlock cannot free
    // another area's row.
    if (it == gLocks.end() || !(it->second == holder)) return;
    gLocks.erase(it);
    if (dialect_.kind() == SqlDialect::Postgres)
        scalar("SELECT pg_advisory_unlock(CAST(? AS INTEGER), CAST(? AS INTEGER))",
               {Value(tableHash(table)), Value(static_cast<double>(id))});
    else if (lockFd_ >= 0)
        ByteRangeLock::unlock(lockFd_, (static_cast<off_t>(tableHash(table)) << 32) | id, 1);
}

}  // namespace kad
