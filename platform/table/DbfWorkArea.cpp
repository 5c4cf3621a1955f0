// DBF work areas. Order of writes that keeps files sound when a program dies
// between any two of them: an append writes the record slot (past the count),
// then the keys, then the count (in exclusive use all three wait for the
// next commit, lock or close, or 16 MB of records, and go then in that
// order); a slot or keys left by a death before the
// count are invisible (keys beyond the count are skipped) and the next append
// of that number removes the stale keys before adding its own. A record
// change computes every new key first, writes the record, then the orders.
#include "platform/table/DbfWorkArea.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>
#include <sys/file.h>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ThreadState.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/table/ProcessLockRegistry.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

// A change waits this many times 2 ms for a free slot in an order's table
// of changes in flight before it gives up unwritten.
constexpr int kMarkTries = 2500;

std::function<void()>& beforeRecordWrite() {
    static std::function<void()> hook;
    return hook;
}

constexpr int kAppendWaitMillis = 500;
constexpr uint32_t kBuildChunk = 4096;
constexpr uint32_t kDefaultNumericKeyWidth = 20;
constexpr uint32_t kDefaultNumericKeyDecimals = 4;

// The last component of a system path has an extension.
bool hasExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

std::string withExtension(const std::string& path, const char* ext) {
    return hasExtension(path) ? path : path + "." + ext;
}

std::string replaceExtension(const std::string& path, const char* ext) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
    return base + "." + ext;
}

std::filesystem::path osPathOf(const std::string& path, const char* op) {
    try {
        return toOsPath(path);
    } catch (const PathError&) {
        raiseError(EG_OPEN, "Nieznana ścieżka "_cp + ConvToOemCP(path), op);
    }
}

[[noreturn]] void raiseOpen(const std::string& text, const std::string& display) {
    Error e(text + ConvToOemCP(display), EG_OPEN, "DbUseArea");
    e.filename = display;
    e.subSystem = "DBFNTX";
    e.refresh();
    raise(e);
}

// Key expressions read from an order file may reach fields, operators and the
// standard functions without side effects, nothing else: a planted file must
// not run code on every workstation that opens the table.
const CompileOptions& fileExpressionOptions() {
    static const CompileOptions options = [] {
        CompileOptions o;
        o.noAssign = true;
        o.noSends = true;
        o.allowedCalls = std::vector<std::string>{
            "Len", "SubStr", "Left", "Right", "At", "StrTran", "AllTrim", "LTrim", "RTrim", "Trim", "PadR",
            "PadL", "PadC", "Replicate", "Space", "Asc", "Chr", "Upper", "Lower", "IsDigit", "IsAlpha", "Empty",
            "ValType", "Val", "Str", "StrZero", "Transform", "Round", "Int", "Abs", "Ceiling", "Floor", "Mod",
            "Max", "Min", "Date", "DToC", "CToD", "DToS", "SToD", "Day", "Month", "Year", "DoW", "RecNo", "Deleted", "Descend"};
        return o;
    }();
    return options;
}

// The field a key expression names when it is a bare field ("NR", "FIELD->NR").
std::string bareFieldName(const std::string& expression) {
    std::string s;
    for (char c : expression)
        if (c != ' ') s += static_cast<char>(upper852(static_cast<uint8_t>(c)));
    const std::size_t arrow = s.find("->");
    return arrow == std::string::npos ? s : s.substr(arrow + 2);
}

// Other engines on Linux mark the open mode with flock() on the whole file:
// shared for shared opens, exclusive for exclusive ones. Where the file
// system has no flock, the open-mode byte alone decides.
bool wholeFileLock(int fd, bool shared) {
    if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) return true;
    return errno != EWOULDBLOCK;
}

FieldInfo fieldFromRow(const Value& row, std::size_t at) {
    if (!row.isArray() || row.asArray()->size() < 2)
        raiseError(EG_ARG, "Nieprawidłowa struktura tabeli: wiersz "_cp + std::to_string(at), "DbCreate");
    const Array& r = *row.asArray();
    FieldInfo f;
    f.name = Upper852(r.get(1).toText());
    const std::string type = Upper852(r.get(2).toText());
    f.type = type.empty() ? '?' : type[0];
    if (f.type == 'F') f.type = 'N';
    f.length = static_cast<uint32_t>(std::max(0.0, r.get(3).toNumber()));
    f.decimals = static_cast<uint32_t>(std::max(0.0, r.get(4).toNumber()));
    if (f.type == 'D') f.length = 8, f.decimals = 0;
    if (f.type == 'L') f.length = 1, f.decimals = 0;
    if (f.type == 'M') f.length = dbf::kMemoFieldLength, f.decimals = 0;
    if (f.type == 'C') f.decimals = 0;
    const auto bad = [&](const std::string& why) {
        raiseError(EG_ARG, "Nieprawidłowa struktura tabeli: "_cp + f.name + " (" + why + ")", "DbCreate");
    };
    if (f.name.empty() || f.name.size() > dbf::kMaxFieldNameLength) bad("nazwa");
    for (char c : f.name)
        if (!(isAlpha852(static_cast<uint8_t>(c)) || isDigit852(static_cast<uint8_t>(c)) || c == '_')) bad("nazwa");
    if (isDigit852(static_cast<uint8_t>(f.name[0]))) bad("nazwa");
    if (f.type != 'C' && f.type != 'N' && f.type != 'D' && f.type != 'L' && f.type != 'M') bad("typ");
    if (f.type == 'C' && (f.length < 1 || f.length > 65535)) bad("długość"_cp);
    if (f.type == 'N' && (f.length < 1 || f.length > 20 || (f.decimals > 0 && f.decimals + 2 > f.length))) bad("długość"_cp);
    return f;
}

}  // namespace

void DbfWorkArea::setBeforeRecordWrite(std::function<void()> hook) { beforeRecordWrite() = std::move(hook); }

// ---- open, create, close

std::shared_ptr<DbfWorkArea> DbfWorkArea::open(const std::string& path, bool shared, bool readOnly) {
    std::shared_ptr<DbfWorkArea> area(new DbfWorkArea());
    area->given_ = withExtension(path, "dbf");
    area->openFiles(osPathOf(area->given_, "DbUseArea"), shared, readOnly);
    return area;
}

void DbfWorkArea::openFiles(const std::filesystem::path& os, bool shared, bool readOnly) {
    os_ = os;
    display_ = fromOsPath(os);
    shared_ = shared;
    readOnly_ = readOnly;
    // An exclusive open needs write access for its exclusive open-mode lock.
    dbf_.open(os, ConvToOemCP(given_), !readOnly || !shared);
    dbf_.setExclusive(!shared);
    if (!ByteRangeLock::tryLock(dbf_.raw().fd(), dbf::kOpenModeOffset, 1, !shared) || !wholeFileLock(dbf_.raw().fd(), shared))
        raiseOpen(shared ? "Tabela jest otwarta na wyłączność przez inny program: "_cp
                         : "Tabela jest używana przez inny program: "_cp,
                  given_);
    dbf_.readStructure();
    // Another program counts the records by the file's size: whatever an
    // append killed before its count left past it goes now, while nobody
    // else has the table (its slots stay known for the orders' keys).
    if (!shared && !readOnly) dbf_.cutPastCount();
    fileId_ = dbf_.raw().id();
    if (dbf_.hasMemo()) {
        const std::string memo = replaceExtension(given_, "dbt");
        memo_.open(osPathOf(memo, "DbUseArea"), ConvToOemCP(memo), !readOnly || !shared, !shared);
    }
    buf_.assign(dbf_.recordLength(), ' ');
    rawPhantom();
    eof_ = bof_ = true;
}

void DbfWorkArea::create(const std::string& path, const ArrayRef& structure) {
    if (!structure || structure->empty()) raiseError(EG_ARG, "Nieprawidłowa struktura tabeli"_cp, "DbCreate");
    std::vector<FieldInfo> fields;
    uint32_t length = 1;
    bool memo = false;
    for (std::size_t i = 1; i <= structure->size(); ++i) {
        FieldInfo f = fieldFromRow(structure->get(i), i);
        for (const FieldInfo& g : fields)
            if (g.name == f.name) raiseError(EG_ARG, "Powtórzona nazwa pola "_cp + f.name, "DbCreate");
        length += f.length;
        memo = memo || f.type == 'M';
        fields.push_back(std::move(f));
    }
    if (length > dbf::kMaxRecordLength || fields.size() > 2046) raiseError(EG_ARG, "Za długi rekord tabeli"_cp, "DbCreate");
    const std::string display = withExtension(path, "dbf");
    DbfFile::create(osPathOf(display, "DbCreate"), ConvToOemCP(display), std::move(fields));
    if (memo) {
        const std::string memoPath = replaceExtension(display, "dbt");
        MemoFile::create(osPathOf(memoPath, "DbCreate"), ConvToOemCP(memoPath));
    }
}

DbfWorkArea::~DbfWorkArea() {
    guarded([&] { close(); });
}

void DbfWorkArea::close() {
    if (closed_) return;
    std::optional<Error> failure = guarded([&] { flush(); });
    if (!readOnly_)
        if (auto e = guarded([&] { writeBehind(); }); e && !failure) failure = e;
    if (auto e = guarded([&] { unlockAll(); }); e && !failure) failure = e;
    if (auto e = guarded([&] { notify(kNotifyClose); }); e && !failure) failure = e;
    closed_ = true;
    orders_.clear();
    memo_.close();
    dbf_.close();
    focus_ = 0;
    if (failure) raise(*failure);
}

// ---- fields

const FieldInfo& DbfWorkArea::field(int pos) const {
    if (pos < 1 || pos > fieldCount()) raiseError(EG_ARG, "Nieprawidłowy numer pola"_cp, "FieldGet", Value(pos));
    return dbf_.fields()[static_cast<std::size_t>(pos - 1)];
}

Value DbfWorkArea::fieldGet(int pos) {
    const FieldInfo& f = field(pos);
    ensureLoaded();
    const char* bytes = buf_.data() + f.offset;
    if (f.type == 'M') return Value::memo(memo_.isOpen() ? memo_.read(FieldCodec::memoBlock(f, bytes)) : std::string());
    Value v = FieldCodec::decode(f, bytes);
    // A number shows as the field holds it: N(10,4) with four decimals in ten columns.
    if (v.isNumber()) {
        const int decimals = static_cast<int>(f.decimals);
        v = Value::number(v.asNumber(), decimals, static_cast<int>(f.length) - (decimals > 0 ? decimals + 1 : 0));
    }
    return v;
}

void DbfWorkArea::requireWritable(const char* op) const {
    if (readOnly_) raiseError(EG_READONLY, "Tabela otwarta tylko do odczytu: "_cp + ConvToOemCP(given_), op);
    if (eof_) raiseError(EG_WRITE, "Zapis na końcu pliku (brak bieżącego rekordu): "_cp + ConvToOemCP(given_), op);
    if (shared_ && !fileLocked_ && !locked_.count(recno_))
        raiseError(EG_LOCK, "Rekord nie jest zablokowany: "_cp + ConvToOemCP(given_), op, Value(recno_));
}

void DbfWorkArea::beginChange() {
    if (dirty_) return;
    ensureLoaded();
    oldKeys_.clear();
    for (auto& o : orders_) oldKeys_.push_back(keyOf(*o));
    dirty_ = true;
}

void DbfWorkArea::fieldPut(int pos, const Value& v) {
    const FieldInfo& f = field(pos);
    requireWritable("FieldPut");
    if (!FieldCodec::writable(f.type)) raiseError(EG_UNSUPPORTED, "Nieobsługiwany typ pola "_cp + f.name, "FieldPut");
    ensureLoaded();
    beginChange();
    appendChanged_ = true;
    char* bytes = buf_.data() + f.offset;
    if (f.type != 'M') return FieldCodec::encode(f, v, bytes);
    if (!v.isText()) raiseError(EG_DATATYPE, "Niezgodny typ danych pola "_cp + f.name, "FieldPut");
    const uint32_t block = memo_.write(FieldCodec::memoBlock(f, bytes), v.asText());
    FieldCodec::putMemoBlock(f, block, bytes);
}

Value DbfWorkArea::info(int what) {
    if (what == 1) return Value(display_);
    return Value();
}

// ---- records and raw moves

// Positioning reads nothing: the record is read when first looked at, so a
// walk in order that reads no field costs no read of the table.
void DbfWorkArea::load(uint32_t recno) {
    recno_ = recno;
    loaded_ = false;
    dirty_ = false;
}

// A lock taken: what was read before it may be stale.
void DbfWorkArea::reload() {
    dbf_.dropReadAhead();
    loaded_ = false;
}

// Whatever record the lock covers, every later read of it must come from the
// file: a run read a moment before the lock may still hold another program's
// old bytes, and a write made from them would undo that program's change.
void DbfWorkArea::lockTaken(uint32_t recno) {
    dbf_.dropReadAhead();
    if (recno == recno_ && !eof_ && !dirty_) loaded_ = false;
}

void DbfWorkArea::ensureLoaded() const {
    if (loaded_) return;
    // Another area or program may have emptied the table and written fewer
    // records back since the count was read here: a record gone from the file
    // reads as blank, as the record past the end does, not as a damaged file.
    try {
        dbf_.readRecord(recno_, buf_.data());
    } catch (const Error&) {
        if (recno_ <= dbf_.refreshCount()) throw;
        std::fill(buf_.begin(), buf_.end(), ' ');
    }
    loaded_ = true;
}

void DbfWorkArea::rawPhantom() {
    recno_ = dbf_.count() + 1;
    std::fill(buf_.begin(), buf_.end(), ' ');
    loaded_ = true;
    dirty_ = false;
    appendPending_ = false;
    cursor_ = {};
}

// Lands on the entry, or the first after it, whose record exists and holds its
// key. `e` may be the cursor itself; a failed landing leaves it anywhere (the
// caller repositions).
bool DbfWorkArea::landForward(NtxEntry& e) {
    for (;;) {
        if (e.recno >= 1 && (e.recno <= dbf_.count() || e.recno <= dbf_.refreshCount())) {
            load(e.recno);
            if (entryCurrent(*focused(), e)) {
                if (&e != &cursor_) cursor_ = std::move(e);
                return true;
            }
        }
        if (!focused()->ntx.next(e)) return false;
    }
}

bool DbfWorkArea::landBackward(NtxEntry& e) {
    for (;;) {
        if (e.recno >= 1 && (e.recno <= dbf_.count() || e.recno <= dbf_.refreshCount())) {
            load(e.recno);
            if (entryCurrent(*focused(), e)) {
                if (&e != &cursor_) cursor_ = std::move(e);
                return true;
            }
        }
        if (!focused()->ntx.prev(e)) return false;
    }
}

// A positioning other than a step of a walk shows the record as the file
// holds it now: what was read ahead for a walk a moment ago may predate
// another program's change, and a seek would show the record it found by its
// new key with its old fields.
void DbfWorkArea::positioned() {
    if (shared_) dbf_.dropReadAhead();
}

bool DbfWorkArea::rawTop() {
    positioned();
    if (Order* o = focused()) {
        NtxEntry e;
        return o->ntx.first(e) && landForward(e);
    }
    if (dbf_.count() == 0 && dbf_.refreshCount() == 0) return false;
    load(1);
    return true;
}

bool DbfWorkArea::rawBottom() {
    positioned();
    if (Order* o = focused()) {
        NtxEntry e;
        return o->ntx.last(e) && landBackward(e);
    }
    const uint32_t n = dbf_.refreshCount();
    if (n == 0) return false;
    load(n);
    return true;
}

bool DbfWorkArea::rawNext() {
    if (Order* o = focused()) {
        return o->ntx.next(cursor_) && landForward(cursor_);
    }
    if (recno_ + 1 > dbf_.count() && recno_ + 1 > dbf_.refreshCount()) return false;
    load(recno_ + 1);
    return true;
}

bool DbfWorkArea::rawPrev() {
    if (Order* o = focused()) {
        return o->ntx.prev(cursor_) && landBackward(cursor_);
    }
    if (recno_ <= 1) return false;
    load(recno_ - 1);
    return true;
}

bool DbfWorkArea::rawGoto(uint32_t recno) {
    positioned();
    if (recno == 0 || (recno > dbf_.count() && recno > dbf_.refreshCount())) return false;
    load(recno);
    syncCursor();
    return true;
}

void DbfWorkArea::syncCursor() {
    if (Order* o = focused()) cursor_ = {keyOf(*o), recno_, {}, 0, nullptr};
}

// ---- keys and orders

std::string DbfWorkArea::keyOf(Order& o) {
    ensureLoaded();
    if (o.bare) return std::string(buf_.data() + o.bare->offset, o.ntx.keySize());
    WorkAreaSet::Selection in(number_);
    return IndexKey::encode(o.key->evaluate(), o.ntx.type(), o.ntx.keySize(), o.ntx.decimals());
}

std::string DbfWorkArea::keyOfBuffer(Order& o, const std::vector<char>& record) {
    BufferSwap swap(*this, record);
    return keyOf(o);
}

DbfWorkArea::BufferSwap::BufferSwap(DbfWorkArea& area, const std::vector<char>& record)
    : area_(area), saved_(record), loaded_(area.loaded_) {
    area_.buf_.swap(saved_);
    area_.loaded_ = true;
}

DbfWorkArea::BufferSwap::~BufferSwap() {
    area_.buf_.swap(saved_);
    area_.loaded_ = loaded_;
}

// A key that is a character field of the key's width, written as "NAME" or
// "FIELD->NAME": its bytes in the record are the key, with no evaluation.
const FieldInfo* DbfWorkArea::bareKeyField(const NtxIndex& ntx) const {
    if (ntx.type() != KeyType::Character) return nullptr;
    std::string name;
    for (char c : ntx.expression())
        if (c != ' ') name += static_cast<char>(upper852(static_cast<uint8_t>(c)));
    if (name.rfind("FIELD->", 0) == 0) name.erase(0, 7);
    for (char c : name)
        if (!(isAlpha852(static_cast<uint8_t>(c)) || isDigit852(static_cast<uint8_t>(c)) || c == '_')) return nullptr;
    const int pos = fieldPos(name);
    if (pos <= 0) return nullptr;
    const FieldInfo& f = field(pos);
    return f.type == 'C' && f.length == ntx.keySize() ? &f : nullptr;
}

std::unique_ptr<DbfWorkArea::Order> DbfWorkArea::openOrder(const std::filesystem::path& os, const std::string& display) {
    auto o = std::make_unique<Order>();
    o->ntx.open(os, ConvToOemCP(display), !readOnly_ || !shared_, !shared_);
    if (auto refused = guarded([&] { o->key = compile(o->ntx.expression(), fileExpressionOptions()); })) {
        Error e("Niedozwolone wyrażenie klucza w pliku indeksu "_cp + ConvToOemCP(display) + ": " + refused->description,
                EG_UNSUPPORTED, "OrdListAdd");
        e.filename = display;
        e.subSystem = "DBFNTX";
        e.refresh();
        raise(e);
    }
    Value v;
    {
        BufferSwap swap(*this, std::vector<char>(dbf_.recordLength(), ' '));
        WorkAreaSet::Selection in(number_);
        v = o->key->evaluate();
    }
    o->ntx.setKeyType(IndexKey::typeOf(v));
    o->bare = bareKeyField(o->ntx);
    if (!readOnly_ && !o->ntx.intents().empty()) {
        NtxIndex::Update update(o->ntx);
        repairIntents(*o);
        update.commit();
    }
    if (!shared_ && !readOnly_) {
        dropKeysPastCount(*o);
        o->ntx.setWriteBehind(batching_);
    }
    return o;
}

void DbfWorkArea::addOrder(const std::string& path) {
    flush();
    const std::string display = withExtension(path, "ntx");
    orders_.push_back(openOrder(osPathOf(display, "OrdListAdd"), display));
    if (focus_ == 0) focus_ = 1;
    if (!eof_) syncCursor();
}

void DbfWorkArea::createOrder(const std::string& path, const std::string& expression) {
    if (readOnly_) raiseError(EG_READONLY, "Tabela otwarta tylko do odczytu: "_cp + ConvToOemCP(given_), "OrdCreate");
    flush();
    auto code = compile(expression);
    Value sample;
    {
        BufferSwap swap(*this, std::vector<char>(dbf_.recordLength(), ' '));
        WorkAreaSet::Selection in(number_);
        sample = code->evaluate();
    }
    const KeyType type = IndexKey::typeOf(sample);
    uint32_t size = 0, decimals = 0;
    switch (type) {
    case KeyType::Character: size = static_cast<uint32_t>(sample.asText().size()); break;
    case KeyType::Date: size = 8; break;
    case KeyType::Logical: size = 1; break;
    case KeyType::Numeric: {
        const int pos = fieldPos(bareFieldName(expression));
        const bool bare = pos > 0 && field(pos).type == 'N';
        size = bare ? field(pos).length : kDefaultNumericKeyWidth;
        decimals = bare ? field(pos).decimals : kDefaultNumericKeyDecimals;
        break;
    }
    }
    if (size == 0 || size > NtxIndex::kMaxKeySize)
        raiseError(EG_ARG, "Nieprawidłowa długość klucza indeksu"_cp, "OrdCreate", Value(expression));
    const std::string display = withExtension(path, "ntx");
    // The records held back go with their keys and count before the build reads them.
    if (!shared_) writeBehind();
    auto o = std::make_unique<Order>();
    o->key = std::move(code);
    notify(kNotifyBatchStart);
    o->ntx.create(osPathOf(display, "OrdCreate"), ConvToOemCP(display), expression, type, size, decimals, !shared_);
    o->bare = bareKeyField(o->ntx);
    buildOrder(*o);
    o->ntx.setWriteBehind(!shared_ && batching_);
    orders_.push_back(std::move(o));
    focus_ = static_cast<int>(orders_.size());
    notify(kNotifyBatchEnd);
    goTop();
}

// Every record's key, in record order, handed to the order to sort and write.
// The append byte is held meanwhile so no record is added behind its back.
void DbfWorkArea::buildOrder(Order& o) {
    ByteRangeLock::Guard appendLock(shared_ && !fileLocked_ ? dbf_.raw().fd() : -1, dbf::kAppendLockOffset, 1, true);
    const uint32_t n = dbf_.refreshCount();
    const uint32_t length = dbf_.recordLength();
    const std::size_t ks = o.ntx.keySize();
    std::vector<char> keys(static_cast<std::size_t>(n) * ks);
    std::vector<uint32_t> recnos(n);
    std::vector<char> chunk(static_cast<std::size_t>(kBuildChunk) * length);
    {
        BufferSwap swap(*this, std::vector<char>(length, ' '));
        for (uint32_t first = 1; first <= n; first += kBuildChunk) {
            const uint32_t count = std::min(kBuildChunk, n - first + 1);
            dbf_.readRecords(first, count, chunk.data());
            for (uint32_t i = 0; i < count; ++i) {
                const char* record = chunk.data() + static_cast<std::size_t>(i) * length;
                char* key = keys.data() + static_cast<std::size_t>(first - 1 + i) * ks;
                recnos[first - 1 + i] = first + i;
                if (o.bare) {
                    std::memcpy(key, record + o.bare->offset, ks);
                    continue;
                }
                std::memcpy(buf_.data(), record, length);
                std::memcpy(key, keyOf(o).data(), ks);
            }
        }
    }
    o.ntx.build(keys.data(), recnos.data(), n);
}

void DbfWorkArea::reindex() {
    if (readOnly_) raiseError(EG_READONLY, "Tabela otwarta tylko do odczytu: "_cp + ConvToOemCP(given_), "OrdListRebuild");
    flush();
    if (!shared_) writeBehind();
    notify(kNotifyBatchStart);
    for (auto& o : orders_) buildOrder(*o);
    notify(kNotifyBatchEnd);
    goTop();
}

std::vector<std::string> DbfWorkArea::verifyOrder(int n, bool withTable) {
    if (n < 1 || n > orderCount()) raiseError(EG_ARG, "Nieprawidłowy numer indeksu"_cp, "OrdVerify", Value(n));
    flush();
    if (!shared_ && !readOnly_) writeBehind();
    Order& o = *orders_[static_cast<std::size_t>(n - 1)];
    // Keys of an append that died before its count are allowed for the slot after it.
    std::vector<std::string> problems = o.ntx.verify(dbf_.refreshCount() + 1);
    if (withTable && problems.empty()) compareWithTable(o, problems);
    return problems;
}

// Every record once in the order, under the key its fields give now.
void DbfWorkArea::compareWithTable(Order& o, std::vector<std::string>& problems) {
    constexpr std::size_t kMaxProblems = 100;
    const uint32_t count = dbf_.refreshCount();
    const std::vector<NtxEntry> entries = o.ntx.entries();
    std::vector<const std::string*> indexed(static_cast<std::size_t>(count) + 1, nullptr);
    // A change in flight (a read-only area repairs nothing) may leave its
    // record a second entry under a key it no longer has; the walk steps over
    // that one, so the check does too.
    std::map<uint32_t, std::vector<const std::string*>> pendingKeys;
    for (const NtxEntry& e : entries) {
        if (e.recno > count) continue;  // the slot of an append that died before its count
        if (o.ntx.pending(e.recno)) {
            pendingKeys[e.recno].push_back(&e.key);
            continue;
        }
        if (indexed[e.recno]) problems.push_back("rekord "_cp + std::to_string(e.recno) + " w indeksie drugi raz"_cp);
        indexed[e.recno] = &e.key;
    }
    std::vector<char> record(dbf_.recordLength());
    for (const auto& [recno, keys] : pendingKeys) {
        dbf_.readRecords(recno, 1, record.data());
        const std::string key = keyOfBuffer(o, record);
        const auto current = std::count_if(keys.begin(), keys.end(), [&](const std::string* k) { return *k == key; });
        if (current > 1) problems.push_back("rekord "_cp + std::to_string(recno) + " w indeksie drugi raz"_cp);
        indexed[recno] = keys.front();
        for (const std::string* k : keys)
            if (*k == key) indexed[recno] = k;
    }
    const uint32_t length = dbf_.recordLength();
    std::vector<char> chunk(static_cast<std::size_t>(kBuildChunk) * length);
    BufferSwap swap(*this, std::vector<char>(length, ' '));
    for (uint32_t first = 1; first <= count && problems.size() < kMaxProblems; first += kBuildChunk) {
        const uint32_t m = std::min(kBuildChunk, count - first + 1);
        dbf_.readRecords(first, m, chunk.data());
        for (uint32_t i = 0; i < m; ++i) {
            const uint32_t recno = first + i;
            std::memcpy(buf_.data(), chunk.data() + static_cast<std::size_t>(i) * length, length);
            if (!indexed[recno]) problems.push_back("rekordu "_cp + std::to_string(recno) + " brak w indeksie"_cp);
            else if (*indexed[recno] != keyOf(o))
                problems.push_back("rekord "_cp + std::to_string(recno) + " w indeksie pod innym kluczem"_cp);
        }
    }
}

int DbfWorkArea::setOrderFocus(int n) {
    const int previous = focus_;
    if (n < 0 || n > orderCount()) return previous;
    flush();
    positioned();
    focus_ = n;
    if (!eof_) syncCursor();
    notify(kNotifyFocus);
    return previous;
}

std::string DbfWorkArea::orderKey(int n) const {
    if (n < 1 || n > orderCount()) return {};
    return orders_[static_cast<std::size_t>(n - 1)]->ntx.expression();
}

Value DbfWorkArea::orderKeyVal() {
    Order* o = focused();
    if (!o) return Value();
    WorkAreaSet::Selection in(number_);
    return o->key->evaluate();
}

uint64_t DbfWorkArea::orderKeyNo() {
    if (eof_) return 0;
    Order* o = focused();
    if (!o) return recno_;
    return o->ntx.position(cursor_);
}

bool DbfWorkArea::seek(const Value& key, bool soft, bool last) {
    Order* o = focused();
    if (!o) raiseError(EG_UNSUPPORTED, "Brak indeksu sterującego"_cp, "DbSeek");
    flush();
    positioned();
    notify(kNotifyMoveStart);
    const std::string search = IndexKey::searchKey(key, o->ntx.type(), o->ntx.keySize(), o->ntx.decimals());
    bof_ = false;
    eof_ = false;
    NtxEntry e;
    bool have = o->ntx.seek(search, last, e);
    if (have && last && o->ntx.matches(e, search)) {
        // The last entry with the key may not count (a change in flight):
        // the one before it may, still with the key.
        have = landBackward(e) && o->ntx.matches(cursor_, search);
        if (!have) {
            NtxEntry after;
            have = o->ntx.seek(search, true, after) && o->ntx.next(after) && landForward(after);
        }
    } else {
        have = have && landForward(e);
    }
    bool found = have && o->ntx.matches(cursor_, search);
    if (have && !visible()) {
        if (last && found) {
            bool ok = settleBackward();
            found = ok && o->ntx.matches(cursor_, search);
            if (!found) {
                // No visible record with this key: a soft seek goes on after them.
                NtxEntry after;
                have = o->ntx.seek(search, true, after) && (o->ntx.matches(after, search) ? o->ntx.next(after) : true) &&
                       landForward(after) && settleForward();
            }
        } else {
            have = settleForward();
            found = have && o->ntx.matches(cursor_, search);
        }
    }
    found_ = found;
    if (!have || eof_ || (!found && !soft)) landOnPhantom();
    notify(kNotifyMoveEnd);
    if (eof_) notify(kNotifyAtEof);
    return found_;
}

// ---- locks

LockHolder DbfWorkArea::holder() const { return {ThreadID(), number_}; }

void DbfWorkArea::requireLockable(const char* op) const {
    if (readOnly_) raiseError(EG_READONLY, "Tabela otwarta tylko do odczytu: "_cp + ConvToOemCP(given_), op);
}

bool DbfWorkArea::fileLock() {
    requireLockable("FLock");
    if (fileLocked_) return true;
    if (!shared_) writeBehind();
    if (shared_ && !ByteRangeLock::tryLock(dbf_.raw().fd(), dbf::kFileLockOffset, dbf::kFileLockLength, true)) return false;
    fileLocked_ = true;
    ProcessLockRegistry::add(fileId_, 0, holder());
    lockTaken(recno_);
    return true;
}

bool DbfWorkArea::recordLock(uint32_t recno) {
    requireLockable("DbRLock");
    // At the end (an empty table included) the lock is the phantom record's,
    // the one after the last, as other xBase engines take it: refused only
    // while another program holds it or the whole file.
    const bool phantom = recno == 0 && eof_;
    if (phantom) recno = dbf_.refreshCount() + 1;
    else if (recno == 0) recno = recno_;
    if (locked_.count(recno)) return true;
    if (!phantom && recno > dbf_.count() && recno > dbf_.refreshCount()) return false;
    if (!shared_) writeBehind();
    if (shared_ && !fileLocked_ && !ByteRangeLock::tryLock(dbf_.raw().fd(), dbf::recordLockOffset(recno), 1, true))
        return false;
    locked_.insert(recno);
    ProcessLockRegistry::add(fileId_, recno, holder());
    lockTaken(recno);
    return true;
}

std::vector<uint32_t> DbfWorkArea::lockList() const { return {locked_.begin(), locked_.end()}; }

void DbfWorkArea::releaseRecordLock(uint32_t recno) {
    if (shared_ && !fileLocked_) ByteRangeLock::unlock(dbf_.raw().fd(), dbf::recordLockOffset(recno), 1);
    locked_.erase(recno);
    ProcessLockRegistry::remove(fileId_, recno, holder());
}

void DbfWorkArea::recordUnlock(uint32_t recno) {
    flush();
    if (recno != 0) {
        if (locked_.count(recno)) releaseRecordLock(recno);
        return;
    }
    for (uint32_t r : lockList()) releaseRecordLock(r);
}

void DbfWorkArea::unlockAll() {
    flush();
    if (shared_ && dbf_.raw().isOpen()) ByteRangeLock::unlock(dbf_.raw().fd(), dbf::kFileLockOffset, dbf::kFileLockLength);
    locked_.clear();
    fileLocked_ = false;
    ProcessLockRegistry::removeAll(fileId_, holder());
}

// ---- writes

// A record change: each changed order first marks the change and gains the
// new key, then the record is written, then the old keys go. Killed at any
// point, every order holds the record's current key (and maybe a second entry
// of it); readers step over an entry whose key is not its record's, and the
// next writer, or an exclusive open, removes it. Every changed order's lock
// is held from the first of these writes to the last, so a reader that takes
// it (other engines know nothing of the marks) sees the change not begun or
// done, never half of it.
void DbfWorkArea::flush() {
    if (!dirty_) return;
    if (appendPending_) return flushAppend();
    // In exclusive use what is held goes first, and the change is written as
    // in shared use, its marks and pages at once.
    WriteThrough through(*this);
    std::vector<std::string> newKeys;
    for (auto& o : orders_) newKeys.push_back(keyOf(*o));
    std::vector<std::unique_ptr<NtxIndex::Hold>> holds;
    for (int tries = 0;; ++tries) {
        // Orders are taken in one sequence by every writer of ours: none waits on another in a circle.
        holds.clear();
        bool marked = true;
        for (std::size_t i = 0; i < orders_.size() && marked; ++i) {
            if (newKeys[i] == oldKeys_[i]) continue;
            NtxIndex& ntx = orders_[i]->ntx;
            holds.push_back(std::make_unique<NtxIndex::Hold>(ntx));
            NtxIndex::Update update(ntx);
            repairIntents(*orders_[i]);
            // The pages are read (and checked) before the first byte is written.
            const bool present = ntx.contains(newKeys[i], recno_);
            marked = ntx.markIntent(recno_, oldKeys_[i], newKeys[i]);
            if (marked && !present) ntx.insert(newKeys[i], recno_);
            // Without a slot, the repairs are committed all the same: their
            // slots are free once on disk.
            update.commit();
        }
        if (marked) break;
        // Every slot holds another writer's change in flight: the locks go
        // so the others can finish and free theirs (the orders marked so far
        // keep their marks and new keys, and take them up again).
        holds.clear();
        if (tries >= kMarkTries) raiseError(EG_LOCK, "Zbyt wiele zmian indeksu naraz: "_cp + ConvToOemCP(given_), "DbCommit");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (beforeRecordWrite()) beforeRecordWrite()();
    dbf_.writeRecord(recno_, buf_.data());
    dirty_ = false;
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        if (newKeys[i] == oldKeys_[i]) continue;
        NtxIndex& ntx = orders_[i]->ntx;
        NtxIndex::Update update(ntx);
        ntx.erase(oldKeys_[i], recno_);
        ntx.clearIntent(recno_);
        update.commit();
    }
    holds.clear();
    if (focus_ > 0) cursor_ = {newKeys[static_cast<std::size_t>(focus_ - 1)], recno_, {}, 0, nullptr};
    notify(kNotifyWrite);
}

// Inside an update of the order: each change left behind by a writer that is
// gone (nobody holds its record) is finished from the record as it stands; a
// change whose record is locked is its writer's, in flight, and stays.
void DbfWorkArea::repairIntents(Order& o) {
    const std::vector<NtxIndex::Intent> intents = o.ntx.intents();
    for (const NtxIndex::Intent& intent : intents) repairIntent(o, intent);
}

void DbfWorkArea::repairIntent(Order& o, const NtxIndex::Intent& intent) {
    if (intent.recno > dbf_.refreshCount()) return o.ntx.clearIntent(intent.recno);
    const int fd = dbf_.raw().fd();
    const bool lockHere = shared_ && !fileLocked_ && !locked_.count(intent.recno);
    if (lockHere && !ByteRangeLock::tryLock(fd, dbf::recordLockOffset(intent.recno), 1, true)) return;
    std::optional<Error> failure = guarded([&] {
        // From the file, never from a run read before the lock: the writer
        // that left the mark may have written the record a moment ago.
        std::vector<char> record(dbf_.recordLength());
        dbf_.readRecords(intent.recno, 1, record.data());
        const std::string key = keyOfBuffer(o, record);
        if (intent.keysKnown) {
            for (const std::string* k : {&intent.oldKey, &intent.newKey})
                if (*k != key) o.ntx.erase(*k, intent.recno);
        } else {
            for (const NtxEntry& e : o.ntx.entries())
                if (e.recno == intent.recno && e.key != key) o.ntx.erase(e.key, e.recno);
        }
        // Another program may have changed the record back to the key left
        // behind, so the current key can stand twice: exactly one entry stays,
        // among equal keys in record order, where an append or a build put it
        // (after them all it would stand out of order among blank records).
        while (o.ntx.erase(key, intent.recno)) {
        }
        o.ntx.insert(key, intent.recno, true);
        o.ntx.clearIntent(intent.recno);
    });
    if (lockHere) ByteRangeLock::unlock(fd, dbf::recordLockOffset(intent.recno), 1);
    if (failure) raise(*failure);
}

// An entry of the record a change is in flight for counts only when it holds
// the record's current key.
bool DbfWorkArea::entryCurrent(Order& o, const NtxEntry& e) {
    if (!o.ntx.pending(e.recno)) return true;
    return keyOf(o) == e.key;
}

// An append of an exclusive area, written once its fields are in: the slot
// past the count, its keys (ignored beyond the count), then the count, all
// held back until the next commit, when they go in that order too. The keys
// wait aside in each order until it is read, its batch is written or they fill
// many megabytes, and then go in together, sorted (see NtxIndex::append).
// Once an order holds many pages, what is held is written and the appends
// after it up to the commit write their slot, keys and count at once, in that
// order: a batch of pages all over a large order costs more written at once
// (each page shadowed) than in place one by one.
void DbfWorkArea::flushAppend() {
    std::vector<std::string> keys;
    for (auto& o : orders_) keys.push_back(keyOf(*o));
    const bool through = !batching_ && !orders_.empty();
    dbf_.writeAppended(recno_, buf_.data());
    if (through) dbf_.writeRun();
    for (std::size_t i = 0; i < orders_.size(); ++i) orders_[i]->ntx.append(keys[i], recno_);
    dbf_.writeCount(recno_);
    if (through) dbf_.writeHeld();
    // A run of records is never in the file without its keys and count.
    if (dbf_.runFull()) writeBehind();
    for (auto& o : orders_)
        if (o->ntx.heldLarge()) {
            writeBehind();
            break;
        }
    for (auto& o : orders_)
        if (o->ntx.batchLarge()) {
            // Appends that reach this many pages write each page once at
            // least: the rest up to the commit go to the files one by one.
            writeBehind();
            setBatching(false);
            break;
        }
    dirty_ = false;
    appendPending_ = false;
    if (focus_ > 0) cursor_ = {keys[static_cast<std::size_t>(focus_ - 1)], recno_, {}, 0, nullptr};
    if (appendChanged_) notify(kNotifyWrite);
}

void DbfWorkArea::dropLeftoverKeys(uint32_t recno) {
    // In exclusive use only this area appends, and its orders were put right
    // at their open: once past the first, none are left.
    if (orders_.empty() || (!shared_ && leftoverChecked_)) return;
    leftoverChecked_ = true;
    std::vector<char> slot(dbf_.recordLength());
    if (!dbf_.readLeftoverSlot(recno, slot.data())) return;
    for (auto& o : orders_) {
        std::string key;
        if (guarded([&] { key = keyOfBuffer(*o, slot); })) continue;
        NtxIndex::Update update(o->ntx);
        o->ntx.erase(key, recno);
        update.commit();
    }
}

// An exclusive writer killed amid the commit of held appends, after an
// order's pages but before the count, leaves keys of records past the count
// (their slots are in the file, written first): the next exclusive open
// takes them out, so the order holds only the table's records again.
void DbfWorkArea::dropKeysPastCount(Order& o) {
    std::vector<char> slot(dbf_.recordLength());
    for (uint32_t r = dbf_.count() + 1; r <= dbf::kMaxRecords && dbf_.readLeftoverSlot(r, slot.data()); ++r) {
        std::string key;
        if (guarded([&] { key = keyOfBuffer(o, slot); })) continue;
        NtxIndex::Update update(o.ntx);
        o.ntx.erase(key, r);
        update.commit();
    }
}

void DbfWorkArea::setBatching(bool on) {
    batching_ = on;
    for (auto& o : orders_) o->ntx.setWriteBehind(on);
}

// Exclusive use: the held records, then each order's held pages, then the count.
void DbfWorkArea::writeBehind() {
    dbf_.writeRun();
    for (auto& o : orders_) o->ntx.writeBatch();
    dbf_.writeHeld();
}

DbfWorkArea::WriteThrough::WriteThrough(DbfWorkArea& area) : area_(area) {
    if (area_.shared_ || area_.orders_.empty()) return;
    area_.writeBehind();
    for (auto& o : area_.orders_) o->ntx.setWriteBehind(false);
    on_ = true;
}

DbfWorkArea::WriteThrough::~WriteThrough() {
    if (on_)
        for (auto& o : area_.orders_) o->ntx.setWriteBehind(area_.batching_);
}

bool DbfWorkArea::append(bool keepLocks) {
    if (readOnly_) raiseError(EG_READONLY, "Tabela otwarta tylko do odczytu: "_cp + ConvToOemCP(given_), "DbAppend");
    flush();
    if (!shared_) return appendExclusive(keepLocks);
    const int fd = dbf_.raw().fd();
    const bool takeByte = shared_ && !fileLocked_;
    if (takeByte && !ByteRangeLock::lockWithin(fd, dbf::kAppendLockOffset, 1, true, kAppendWaitMillis)) {
        landOnPhantom();
        return false;
    }
    uint32_t recno = 0;
    bool recordLocked = !takeByte;
    std::optional<Error> failure = guarded([&] {
        recno = dbf_.refreshCount() + 1;
        if (recno > dbf::kMaxRecords) raiseError(EG_WRITE, "Tabela jest pełna"_cp, "DbAppend");
        // Another engine's file lock covers the record bytes but not the append byte.
        if (!recordLocked) recordLocked = ByteRangeLock::tryLock(fd, dbf::recordLockOffset(recno), 1, true);
        if (!recordLocked) return;
        dropLeftoverKeys(recno);
        const std::vector<char> blank(dbf_.recordLength(), ' ');
        dbf_.writeAppended(recno, blank.data());
        for (auto& o : orders_) {
            const std::string key = keyOfBuffer(*o, blank);
            NtxIndex::Update update(o->ntx);
            o->ntx.insert(key, recno);
            update.commit();
        }
        dbf_.writeCount(recno);
    });
    if (takeByte) ByteRangeLock::unlock(fd, dbf::kAppendLockOffset, 1);
    if (failure && recordLocked && takeByte) ByteRangeLock::unlock(fd, dbf::recordLockOffset(recno), 1);
    if (failure || !recordLocked) {
        landOnPhantom();
        if (failure) raise(*failure);
        return false;
    }
    // The phantom record's lock taken at the end is now the new record's.
    if (!keepLocks)
        for (uint32_t r : lockList())
            if (r != recno) releaseRecordLock(r);
    locked_.insert(recno);
    ProcessLockRegistry::add(fileId_, recno, holder());
    eof_ = bof_ = found_ = false;
    load(recno);
    syncCursor();
    notify(kNotifyAppend);
    return true;
}

// Nobody else writes: the new record is only a blank buffer until it is
// written whole at the next flush, with its final keys.
bool DbfWorkArea::appendExclusive(bool keepLocks) {
    const uint32_t recno = dbf_.count() + 1;
    if (recno > dbf::kMaxRecords) raiseError(EG_WRITE, "Tabela jest pełna"_cp, "DbAppend");
    dropLeftoverKeys(recno);
    if (!keepLocks)
        for (uint32_t r : lockList()) releaseRecordLock(r);
    locked_.insert(recno);
    ProcessLockRegistry::add(fileId_, recno, holder());
    std::fill(buf_.begin(), buf_.end(), ' ');
    recno_ = recno;
    loaded_ = true;
    oldKeys_.clear();
    dirty_ = true;
    appendPending_ = true;
    appendChanged_ = false;
    eof_ = bof_ = found_ = false;
    cursor_ = {};
    notify(kNotifyAppend);
    return true;
}

void DbfWorkArea::commit() {
    flush();
    if (readOnly_) return;
    writeBehind();
    if (!shared_) setBatching(true);
    dbf_.raw().sync();
    if (memo_.isOpen()) memo_.sync();
    for (auto& o : orders_) o->ntx.sync();
}

void DbfWorkArea::deleteRecord() {
    requireWritable("DbDelete");
    beginChange();
    appendChanged_ = true;
    buf_[0] = dbf::kDeletedFlag;
    notify(kNotifyDelete);
}

void DbfWorkArea::zap() {
    if (readOnly_) raiseError(EG_READONLY, "Tabela otwarta tylko do odczytu: "_cp + ConvToOemCP(given_), "DbZap");
    flush();
    if (!shared_) writeBehind();
    const bool tookLock = shared_ && !fileLocked_;
    if (tookLock && !fileLock()) raiseError(EG_LOCK, "Nie można zablokować tabeli do opróżnienia: "_cp + ConvToOemCP(given_), "DbZap");
    std::optional<Error> failure = guarded([&] {
        notify(kNotifyBatchStart);
        dbf_.zap();
        if (memo_.isOpen()) memo_.zap();
        for (auto& o : orders_) o->ntx.clear();
        landOnPhantom();
        bof_ = true;
        notify(kNotifyZap);
        notify(kNotifyBatchEnd);
    });
    if (tookLock) unlockAll();
    if (failure) raise(*failure);
}

}  // namespace kad
