// SQL work areas. A changed row is written with one UPDATE of the changed
// columns by ID; a row with no ID (a computed result) cannot be written or
// locked. After a lock is granted the row is read again through the writer,
// so a value another program wrote before is what the caller sees.
#include "outside/sibling/SqlWorkArea.h"

#include <algorithm>

#include "outside/sibling/OdbcStatement.h"
#include "outside/sibling/SqlSession.h"
#include "outside/sibling/SqlStatement.h"
#include "platform/macro/Compiled.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ThreadState.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Holds the fetched part of a result in rows_ and pulls further blocks from cursor_ when a
// position beyond it is asked for. load copies one row into buf_, where fields are read and
// edited; dirty_ names the edited columns and flush turns them into an UPDATE. Both load and run
// drop dirty_, so operations that move or re-run have to flush first. Locks go through the session
// under the thread and area number, and edits are written before locks are released.
bool kindFits(char type, const Value& v) {
    switch (type) {
        case 'N': return v.isNumber();
        case 'D': return v.isDate();
        case 'L': return v.isLogical();
        default: return v.isText();
    }
}

}  // namespace

std::shared_ptr<SqlWorkArea> SqlWorkArea::open(std::shared_ptr<SqlSession> session, const std::string& statement,
                                               const std::vector<Value>& params, bool readOnly) {
    std::shared_ptr<SqlWorkArea> area(new SqlWorkArea());
    area->session_ = std::move(session);
    area->readOnly_ = readOnly;
    area->statement_ = statement;
    area->params_ = params;
    // Taken from the statement before translation. When no plain table name is found, table_ is
    // empty and the area can be read but not edited or locked.
    area->table_ = SqlStatement::parse(statement).firstTable();
    area->run(area->session_->dialect().translate(statement));
    return area;
}

SqlWorkArea::~SqlWorkArea() {
    // An error from close must not leave a destructor, so guarded catches it and the result is
    // dropped.
    guarded([&] { close(); });
}

void SqlWorkArea::run(const std::string& executable) {
    cursor_.reset();
    rows_.clear();
    byId_.clear();
    deleted_.clear();
    dirty_.clear();
    // Parameters go to the writer, which binds them on the server; a cursor
    // with none is fetched block by block through the reader.
    auto cursor = std::make_unique<OdbcStatement>(params_.empty() ? session_->reader() : session_->writer());
    cursor->execute(executable, params_);
    fields_ = cursor->columns();
    // Without a column named ID this stays -1 and positions serve as record numbers. With several,
    // the last one wins.
    idCol_ = -1;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == "ID") idCol_ = static_cast<int>(i);
    // Only a statement that executed becomes cursor_. After a failure it stays null and fetchBlock
    // reports no rows.
    cursor_ = std::move(cursor);
    done_ = false;
    pos_ = 0;
    // Blank values of each field's type let fieldGet answer before the first move.
    buf_.assign(fields_.size(), Value());
    for (std::size_t i = 0; i < fields_.size(); ++i) buf_[i] = FieldCodec::blankValue(fields_[i]);
    recno_ = 0;
    eof_ = bof_ = true;  // the caller moves; nothing is fetched before that
}

void SqlWorkArea::requery(const std::string& statement, const std::string& executable, const std::vector<Value>& params) {
    // Must come before table_ and the rows are replaced, because the pending UPDATE is built from
    // both.
    flush();
    statement_ = statement;
    params_ = params;
    table_ = SqlStatement::parse(statement).firstTable();
    run(executable);
    notify(kNotifyRowset);
}

void SqlWorkArea::setOrders(std::vector<std::pair<std::string, std::string>> orders, int focus) {
    orders_ = std::move(orders);
    // One empty slot per order; orderKeyVal compiles the key on first use. Rows are not read again
    // here, so they keep the sequence of the current statement.
    keys_.assign(orders_.size(), nullptr);
    focus_ = focus >= 0 && focus <= orderCount() ? focus : 0;
}

// ---- rows

bool SqlWorkArea::fetchBlock() {
    if (done_ || !cursor_) return false;
    std::vector<Value> row;
    std::size_t got = 0;
    while (got < kBlockRows && cursor_->fetch(row)) {
        // emplace keeps the first position of a repeated ID: if a join returns ID 7 at positions 3
        // and 9, going to 7 lands on 3.
        if (idCol_ >= 0) byId_.emplace(static_cast<uint32_t>(row[static_cast<std::size_t>(idCol_)].toNumber()), rows_.size());
        rows_.push_back(row);
        ++got;
    }
    // A short block marks the end. With exactly 1000 rows the first two calls are full, and a
    // third call fetches nothing, closes the cursor and returns false.
    if (got < kBlockRows) {
        done_ = true;
        cursor_->close();
    }
    return got > 0;
}

void SqlWorkArea::fetchAll() {
    while (fetchBlock()) {}
}

bool SqlWorkArea::ensure(std::size_t pos) {
    // Reads whole blocks until the position is covered or the result ends; from an empty start,
    // position 1200 takes three blocks.
    while (pos >= rows_.size() && fetchBlock()) {}
    return pos < rows_.size();
}

uint32_t SqlWorkArea::idAt(std::size_t pos) const {
    if (idCol_ < 0) return static_cast<uint32_t>(pos + 1);
    return static_cast<uint32_t>(rows_[pos][static_cast<std::size_t>(idCol_)].toNumber());
}

// Expects a position already fetched. Unflushed edits are lost here, and eof_ and bof_ are left to
// the caller.
void SqlWorkArea::load(std::size_t pos) {
    pos_ = pos;
    buf_ = rows_[pos];
    recno_ = idAt(pos);
    dirty_.clear();
}

Value SqlWorkArea::currentId() const {
    if (eof_ || idCol_ < 0) return Value(0);
    return buf_[static_cast<std::size_t>(idCol_)];
}

bool SqlWorkArea::rawTop() {
    if (!ensure(0)) return false;
    load(0);
    return true;
}

bool SqlWorkArea::rawBottom() {
    fetchAll();
    if (rows_.empty()) return false;
    load(rows_.size() - 1);
    return true;
}

bool SqlWorkArea::rawNext() {
    if (!ensure(pos_ + 1)) return false;
    load(pos_ + 1);
    return true;
}

bool SqlWorkArea::rawPrev() {
    // From the phantom pos_ equals rows_.size(), so stepping back loads the last row. In an empty
    // result pos_ is 0 and the move fails.
    if (pos_ == 0 || pos_ > rows_.size()) return false;
    load(pos_ - 1);
    return true;
}

bool SqlWorkArea::rawGoto(uint32_t recno) {
    if (idCol_ < 0) {
        // Zero is refused first, since recno - 1 would wrap to a huge position and fetch
        // everything.
        if (recno == 0 || !ensure(recno - 1)) return false;
        load(recno - 1);
        return true;
    }
    for (;;) {
        if (auto it = byId_.find(recno); it != byId_.end()) {
            load(it->second);
            return true;
        }
        // An ID not seen yet may still be ahead, so blocks are read until it turns up; a missing
        // ID costs reading the whole result.
        if (!fetchBlock()) return false;
    }
}

void SqlWorkArea::rawPhantom() {
    fetchAll();
    pos_ = rows_.size();
    // This number can equal a real ID: rows with IDs 2, 4 and 9 give a phantom of 4. Code that
    // looks up recno_ therefore has to check eof_ first, as deleted does.
    recno_ = static_cast<uint32_t>(rows_.size() + 1);
    for (std::size_t i = 0; i < fields_.size(); ++i) buf_[i] = FieldCodec::blankValue(fields_[i]);
    dirty_.clear();
}

uint32_t SqlWorkArea::lastRec() {
    fetchAll();
    // The number of rows, not the highest ID, even when RecNo is an ID.
    return static_cast<uint32_t>(rows_.size());
}

bool SqlWorkArea::deleted() const { return !eof_ && deleted_.count(recno_) > 0; }

// ---- fields

const FieldInfo& SqlWorkArea::field(int pos) const {
    if (pos < 1 || pos > fieldCount()) raiseError(EG_ARG, "Nieprawidłowy numer pola"_cp, "FieldGet", Value(pos));
    return fields_[static_cast<std::size_t>(pos - 1)];
}

Value SqlWorkArea::fieldGet(int pos) {
    // Called only for its range check, which raises before buf_ is indexed.
    field(pos);
    return buf_[static_cast<std::size_t>(pos - 1)];
}

void SqlWorkArea::requireWritable(const char* op) const {
    if (readOnly_) raiseError(EG_READONLY, "Tabela otwarta tylko do odczytu: "_cp + table_, op);
    if (eof_) raiseError(EG_WRITE, "Zapis na końcu pliku (brak bieżącego rekordu): "_cp + table_, op);
    if (idCol_ < 0 || table_.empty()) raiseError(EG_UNSUPPORTED, "Wynik zapytania bez pola ID nie może być zmieniany"_cp, op);
    // Either the table lock or the lock on this very row is enough.
    if (!tableLocked_ && !locked_.count(recno_))
        raiseError(EG_LOCK, "Rekord nie jest zablokowany: "_cp + table_, op, Value(recno_));
}

void SqlWorkArea::fieldPut(int pos, const Value& v) {
    const FieldInfo& f = field(pos);
    requireWritable("FieldPut");
    if (pos - 1 == idCol_) raiseError(EG_WRITE, "Pole ID nie może być zmieniane"_cp, "FieldPut");
    if (!kindFits(f.type, v)) raiseError(EG_DATATYPE, "Nieprawidłowy typ wartości pola "_cp + f.name, "FieldPut", v);
    Value stored = v;
    if (f.type == 'C' || f.type == 'N') {
        std::string bytes(f.length, ' ');
        // The scratch buffer holds this one field, so its offset in a record must not apply.
        FieldInfo at = f;
        at.offset = 0;
        FieldCodec::encode(at, v, bytes.data());  // raises when a number does not fit
        // Text is kept in encoded form at full field length, while for a number the encoding
        // serves only as a check and the given value is stored.
        if (f.type == 'C') stored = Value(bytes);
    }
    buf_[static_cast<std::size_t>(pos - 1)] = stored;
    // Reached after every check has passed, so a refused value changes neither buf_ nor dirty_.
    dirty_.insert(pos - 1);
}

Value SqlWorkArea::info(int what) {
    if (what == 1) return Value(ConvToAnsiCP(statement_));
    return Value();
}

void SqlWorkArea::flush() {
    if (dirty_.empty() || eof_) return;
    std::string sql = "UPDATE " + table_ + " SET ";
    std::vector<Value> params;
    // The set yields columns in ascending order, and names and parameters grow together, so each
    // '?' meets its value. Edited columns 1 and 3 give two assignments and three parameters, the
    // ID last.
    for (int c : dirty_) {
        if (!params.empty()) sql += ", ";
        sql += fields_[static_cast<std::size_t>(c)].name + " = ?";
        params.push_back(buf_[static_cast<std::size_t>(c)]);
    }
    sql += " WHERE ID = ?";
    params.push_back(Value(static_cast<double>(recno_)));
    // Cleared before the UPDATE runs, so a failed write is reported once and not repeated by the
    // flush in a later unlock or close.
    dirty_.clear();
    const long changed = session_->execute(session_->dialect().translate(sql), params);
    if (changed != 1)
        raiseError(EG_WRITE, "Nie zapisano wiersza (usunięty przez inny program?): "_cp + table_, "DbCommit", Value(recno_));
    // The cached row takes the edits only after the database confirmed exactly one changed row.
    rows_[pos_] = buf_;
    notify(kNotifyWrite);
}

// ---- orders

int SqlWorkArea::setOrderFocus(int n) {
    const int previous = focus_;
    if (n < 0 || n > orderCount() || n == focus_) return previous;
    flush();
    focus_ = n;
    SqlStatement s = SqlStatement::parse(statement_);
    s.orderBy = n == 0 ? std::string() : orders_[static_cast<std::size_t>(n - 1)].second;
    // Read before run, which blanks buf_ and sets eof_. Without an ID this is 0 and the area goes
    // to the top instead of back to its row.
    const Value id = currentId();
    statement_ = s.text();
    run(session_->dialect().translate(statement_));
    if (id.toNumber() > 0) goTo(static_cast<uint32_t>(id.toNumber()));
    else goTop();
    notify(kNotifyFocus);
    return previous;
}

std::string SqlWorkArea::orderKey(int n) const {
    return n >= 1 && n <= orderCount() ? orders_[static_cast<std::size_t>(n - 1)].first : std::string();
}

Value SqlWorkArea::orderKeyVal() {
    if (focus_ == 0) return Value();
    auto& key = keys_[static_cast<std::size_t>(focus_ - 1)];
    if (!key) key = compile(orders_[static_cast<std::size_t>(focus_ - 1)].first);
    // Stays in scope until the return, so the selection covers the evaluation of the key.
    WorkAreaSet::Selection in(number_);
    return key->evaluate();
}

uint64_t SqlWorkArea::orderKeyNo() { return eof_ ? 0 : pos_ + 1; }

// A walk in the order of the result: the database sorted the rows by the
// order's ORDER BY, so the first key that matches (or, soft, that is not
// smaller) is the answer.
bool SqlWorkArea::seek(const Value& key, bool soft, bool last) {
    if (focus_ == 0) raiseError(EG_ARG, "Brak aktywnego indeksu"_cp, "DbSeek");
    flush();
    const auto matches = [&](const Value& k) {
        // Text matches by prefix: a search for "KOW" accepts "KOWALSKI".
        if (key.isText() && k.isText()) return k.asText().compare(0, key.asText().size(), key.asText()) == 0;
        return compare(k, key) == 0;
    };
    bool any = false;
    std::size_t hit = 0;
    for (std::size_t i = 0; ensure(i); ++i) {
        // The key expression is evaluated on the current record, so each row has to be loaded and
        // eof_ lifted before orderKeyVal.
        load(i);
        eof_ = false;
        const Value k = orderKeyVal();
        if (matches(k)) {
            any = true;
            hit = i;
            if (!last) break;
            continue;
        }
        // Equal keys lie together, so the first different one ends the run. With keys 10, 20, 20,
        // 30 and `last` set, a search for 20 stops at 30 with hit = 2.
        if (any) break;
        // A soft search stays on the first greater key, such as 30 when 25 is sought, yet still
        // returns false with found_ cleared.
        if (soft && compare(k, key) > 0) {
            bof_ = false;
            found_ = false;
            return false;
        }
    }
    bof_ = false;
    found_ = any;
    // With `last` the walk may have gone past the match, so the row is loaded again.
    if (any) load(hit);
    else landOnPhantom();
    return any;
}

// ---- locks and writes

LockHolder SqlWorkArea::holder() const { return {ThreadID(), number_}; }

// Keeps the select list and source, so the columns line up with fields_, and swaps every condition
// for the ID. The ID is then the only parameter reloadCurrent passes.
std::string SqlWorkArea::rowSelect() const {
    SqlStatement s = SqlStatement::parse(SqlStatement::withoutTop(statement_));
    s.where = "ID = ?";
    s.groupBy.clear();
    s.having.clear();
    s.orderBy.clear();
    return session_->dialect().translate(s.text());
}

void SqlWorkArea::reloadCurrent() {
    // Pending edits block the reload, which would overwrite them in buf_.
    if (eof_ || idCol_ < 0 || !dirty_.empty()) return;
    OdbcStatement st(session_->writer());
    st.execute(rowSelect(), {Value(static_cast<double>(recno_))});
    std::vector<Value> row;
    // A row that is gone or has another number of columns leaves the cached copy in place without
    // an error.
    if (!st.fetch(row) || row.size() != fields_.size()) return;
    rows_[pos_] = row;
    buf_ = row;
}

bool SqlWorkArea::fileLock() {
    if (readOnly_) raiseError(EG_READONLY, "Tabela otwarta tylko do odczytu: "_cp + table_, "FLock");
    if (tableLocked_) return true;
    // Record number 0 stands for the whole table in the lock calls.
    if (table_.empty() || !session_->tryLock(table_, 0, holder())) return false;
    tableLocked_ = true;
    return true;
}

bool SqlWorkArea::recordLock(uint32_t recno) {
    if (readOnly_) raiseError(EG_READONLY, "Tabela otwarta tylko do odczytu: "_cp + table_, "DbRLock");
    if (idCol_ < 0 || table_.empty()) return false;
    if (recno == 0) {
        if (eof_) return false;
        recno = recno_;
    }
    if (locked_.count(recno)) return true;
    if (!session_->tryLock(table_, recno, holder())) return false;
    locked_.insert(recno);
    // Only the current row is read again; a lock on another row leaves its cached values as they
    // were.
    if (recno == recno_) reloadCurrent();
    return true;
}

void SqlWorkArea::recordUnlock(uint32_t recno) {
    // The UPDATE has to go out while the row is still locked.
    flush();
    if (recno != 0) {
        // erase tells whether this area held the lock, so a foreign or unlocked record sends no
        // unlock.
        if (locked_.erase(recno)) session_->unlock(table_, recno, holder());
        return;
    }
    for (uint32_t id : locked_) session_->unlock(table_, id, holder());
    locked_.clear();
}

void SqlWorkArea::unlockAll() {
    recordUnlock(0);
    if (tableLocked_) session_->unlock(table_, 0, holder());
    tableLocked_ = false;
}

bool SqlWorkArea::append(bool keepLocks) {
    if (readOnly_) raiseError(EG_READONLY, "Tabela otwarta tylko do odczytu: "_cp + table_, "DbAppend");
    if (idCol_ < 0 || table_.empty()) raiseError(EG_UNSUPPORTED, "Wynik zapytania bez pola ID nie może być zmieniany"_cp, "DbAppend");
    flush();
    if (!keepLocks) recordUnlock(0);
    // Reading the rest first puts the new row at the end of rows_ and leaves nothing for the
    // cursor to deliver after it.
    fetchAll();
    const uint32_t id = static_cast<uint32_t>(session_->insertDefault(table_));
    std::vector<Value> row(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i) row[i] = FieldCodec::blankValue(fields_[i]);
    row[static_cast<std::size_t>(idCol_)] = Value(static_cast<double>(id));
    byId_[id] = rows_.size();
    rows_.push_back(std::move(row));
    load(rows_.size() - 1);
    eof_ = bof_ = found_ = false;
    // The row exists by now whether or not the lock is granted; a false result means it was added
    // but is not locked.
    const bool locked = session_->tryLock(table_, id, holder());
    if (locked) locked_.insert(id);
    notify(kNotifyAppend);
    return locked;
}

void SqlWorkArea::deleteRecord() {
    requireWritable("DbDelete");
    flush();
    session_->execute(session_->dialect().translate("DELETE FROM " + table_ + " WHERE ID = ?"),
                      {Value(static_cast<double>(recno_))});
    // The row stays in rows_ and is only marked, so positions and byId_ remain valid. The next run
    // clears the marks.
    deleted_.insert(recno_);
    notify(kNotifyDelete);
}

void SqlWorkArea::zap() {
    raiseError(EG_UNSUPPORTED, "Operacja niedostępna dla tabel SQL"_cp, "DbZap");
}

void SqlWorkArea::close() {
    if (closed_) return;
    // Each step runs even if an earlier one failed, and the first error is kept. It is raised only
    // after closed_ is set, so a second close, such as the destructor's, does nothing.
    std::optional<Error> failure = guarded([&] { flush(); });
    if (auto e = guarded([&] { unlockAll(); }); e && !failure) failure = e;
    if (auto e = guarded([&] { notify(kNotifyClose); }); e && !failure) failure = e;
    closed_ = true;
    cursor_.reset();
    if (failure) raise(*failure);
}

}  // namespace kad
