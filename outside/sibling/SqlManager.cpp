// The SQL manager. Connection strings are built here and never traced; the
// password lives only in the manager and in the string handed to the driver.
// Requery takes the area's statement apart at its top-level clauses, so a
// condition typed into a browse can only ever be a condition.
// "SqlDb.xml" is read and written with libxml2: the layout is shared with the
// server program, and the file holds the password, so it is replaced
// atomically with mode 0600. A table moves in one transaction towards SQL and
// through temporary DBF files renamed into place towards DBF, so a failure
// leaves the table where it was.
#include "outside/sibling/SqlManager.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sql.h>
#include <sqlext.h>

#include <filesystem>
#include <regex>

#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/OdbcStatement.h"
#include "outside/sibling/SqlSession.h"
#include "outside/sibling/SqlStatement.h"
#include "outside/sibling/SqlWorkArea.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TablePool.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/os/Files.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdNumber.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

// Holds the settings of the SQL connection, opens and requeries SQL work areas, creates databases
// and tables, and moves whole tables between DBF files and the database. Settings come from init's
// arguments or from SqlDb.xml; session() connects on first need and keeps that session until
// disconnect or the next connect. Requery and buildQuery work on the selected area, so the right
// one must be selected before the call. The table moves turn each table's failure into a line of
// cError_ and go on with the next table.
constexpr double kFullListing = 100000;

bool contains(const std::string& upper, const char* what) { return upper.find(what) != std::string::npos; }

// A connection-string value, in braces when it holds a separator.
std::string csValue(const std::string& v) {
    // Blanks at either end also call for braces. Inside them a closing brace is doubled, so a;b}c
    // becomes {a;b}}c}.
    if (v.find_first_of(";{}=") == std::string::npos && v == trimBlanks(v)) return v;
    std::string s = "{";
    for (char c : v) s += c == '}' ? std::string("}}") : std::string(1, c);
    return s + "}";
}

SqlWorkArea& selectedSqlArea(const char* op) {
    auto* area = dynamic_cast<SqlWorkArea*>(&WorkAreaSet::current().selectedInUse());
    if (!area) raiseError(EG_UNSUPPORTED, "Wybrany obszar roboczy nie jest obszarem SQL"_cp, op);
    return *area;
}

// A WHERE text as Requery takes it: markers gone (contents kept), a leading
// AND/OR dropped, a trailing GROUP BY / HAVING moved to their own clauses.
void applyWhere(SqlStatement& s, const std::string& where) {
    // The condition is parsed as the tail of a dummy SELECT, so the statement parser finds where
    // it ends: A = 1 GROUP BY B gives the condition A = 1 and the grouping B. Without a GROUP BY
    // or HAVING in the text, the statement keeps the ones it had.
    const SqlStatement w = SqlStatement::parse("SELECT 1 FROM T WHERE " + SqlStatement::stripMarkers(where));
    s.where = SqlStatement::withoutLeadingConnective(w.where);
    if (!w.groupBy.empty()) s.groupBy = w.groupBy;
    if (!w.having.empty()) s.having = w.having;
}

std::string orderText(const std::string& order) {
    std::string o = trimBlanks(order);
    const std::string upper = Upper852(o);
    if (upper.rfind("ORDER", 0) == 0) {
        // Only blanks may stand between ORDER and BY, so a column called ORDER_BY is left alone.
        // Positions found in the upper-case copy cut the original text, which works because code
        // page 852 has one byte per character.
        const std::size_t by = upper.find("BY", 5);
        if (by != std::string::npos && trimBlanks(upper.substr(5, by - 5)).empty()) o = trimBlanks(o.substr(by + 2));
    }
    return o;
}

bool validIdentifier(const std::string& name) {
    // One letter or underscore and up to 62 more characters make 63, the longest name PostgreSQL
    // keeps whole. Names cannot be bound as parameters, so this rule is what stands between a name
    // and the SQL text it is joined into.
    static const std::regex rule("[A-Za-z_][A-Za-z0-9_]{0,62}");
    return std::regex_match(name, rule);
}

void requireIdentifier(const std::string& name) {
    if (!validIdentifier(name)) raiseError(EG_ARG, "Nieprawidłowa nazwa w bazie danych: "_cp + name, "SqlManager");
}

// A numeric field of length 10 with 2 decimals becomes NUMERIC(10,2), and a length of 0 is raised
// to 1. On SQLite, COLLATE RTRIM makes comparisons ignore trailing blanks, so a padded DBF text
// still equals the same text without padding.
std::string columnType(const XdlField& f, SqlDialect::Kind kind) {
    switch (f.type) {
        case 'N': return "NUMERIC(" + std::to_string(std::max(1, f.length)) + "," + std::to_string(f.decimals) + ")";
        case 'D': return "DATE";
        case 'L': return "BOOLEAN";
        case 'M': return "TEXT";
        default: return "CHAR(" + std::to_string(std::max(1, f.length)) + ")" + (kind == SqlDialect::Sqlite ? " COLLATE RTRIM" : "");
    }
}

// A name as the dialect quotes it, so that a column called INDEX or ORDER
// (or any other reserved word) is still a name: "name" in lower case on
// PostgreSQL, where the system's unquoted names fold to lower case, "NAME"
// on SQLite, whose names ignore case, [NAME] on SQL Server.
std::string quotedName(const std::string& name, SqlDialect::Kind kind) {
    requireIdentifier(name);
    if (kind == SqlDialect::Postgres) return "\"" + Lower852(name) + "\"";
    if (kind == SqlDialect::Sqlite) return "\"" + name + "\"";
    return "[" + name + "]";
}

// An order's ORDER BY text with each plain column name quoted (a name, or a
// name and ASC or DESC); anything else in it is left as written.
std::string quotedOrder(const std::string& orderBy, SqlDialect::Kind kind) {
    // The text is cut at every comma, even inside a call: LEFT(A,3) splits into two parts, neither
    // of which matches the pattern, and they are joined again as LEFT(A, 3). NAZWA DESC matches,
    // so only NAZWA is quoted and DESC is kept after it.
    static const std::regex item(R"(\s*([A-Za-z_][A-Za-z0-9_]{0,62})(\s+(?:ASC|DESC|asc|desc))?\s*)");
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = orderBy.find(',', start);
        const std::string part = orderBy.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::smatch m;
        if (!out.empty()) out += ", ";
        out += std::regex_match(part, m, item) ? quotedName(m[1].str(), kind) + m[2].str() : trimBlanks(part);
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// The database numbers the rows itself through ID, so a dictionary field of that name is skipped
// or the column would be declared twice. A year-split table keeps all its years in one SQL table,
// told apart by ROK.
std::string createTableSql(const XdlTableDef& t, SqlDialect::Kind kind) {
    std::string sql = "CREATE TABLE " + quotedName(t.name, kind) + " (ID ";
    sql += kind == SqlDialect::Postgres ? "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"
           : kind == SqlDialect::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                        : "INT IDENTITY(1,1) PRIMARY KEY";
    for (const XdlField& f : t.fields) {
        if (Upper852(f.name) == "ID") continue;
        sql += ", " + quotedName(f.name, kind) + " " + columnType(f, kind);
    }
    if (t.yearSplit) sql += ", ROK INTEGER";
    return sql + ")";
}

}  // namespace

SqlManager::~SqlManager() = default;

// One log for the whole process, shared by all managers. Only the names of calls go in, not their
// arguments, so a password given to init does not reach it.
std::vector<std::string>& SqlManager::callLog() {
    static std::vector<std::string> log;
    return log;
}

void SqlManager::init(Args& a) {
    // A call without arguments takes the settings from SqlDb.xml. With arguments the file is not
    // read, and the order is driver, server, database, user, password, tables, paging, smallest
    // seek.
    if (a.empty()) {
        callLog().push_back("new()");
        load();
        return;
    }
    callLog().push_back("new");
    cDriver = arg(a, 0).toText();
    cServer = arg(a, 1).toText();
    cDatabase = arg(a, 2).toText();
    cUser = arg(a, 3).toText();
    cPassword_ = arg(a, 4).toText();
    setTables(arg(a, 5));
    lPaging = arg(a, 6).toLogical();
    nMinSeek = arg(a, 7).toNumber();
}

std::shared_ptr<SqlManager> SqlManager::inPublic() {
    // The manager in use is found through a public variable. The result is null when that variable
    // holds no object or an object of another class, so callers must test it.
    const Value v = Publics::get("oSqlManager");
    if (!v.isObject()) return nullptr;
    return std::dynamic_pointer_cast<SqlManager>(v.asObject());
}

// Replaces the list. Names are trimmed and put in upper case here because isSqlTable compares them
// exactly; elements that are not text are skipped, and a value that is not an array leaves the
// list empty.
void SqlManager::setTables(const Value& list) {
    tables_.clear();
    if (!list.isArray()) return;
    for (const Value& v : list.asArray()->items())
        if (v.isText()) tables_.push_back(Upper852(trimBlanks(v.asText())));
}

bool SqlManager::isSqlTable(const std::string& name) const {
    if (!hasDriver()) return false;
    const std::string upper = Upper852(trimBlanks(name));
    // With forceSQL, being in the dictionary is enough. An unknown table comes back from the
    // dictionary with an empty name, so without the last test an empty name would count as a
    // match.
    if (forceSQL && xdlTable(upper).name == upper && !upper.empty()) return true;
    return std::find(tables_.begin(), tables_.end(), upper) != tables_.end();
}

bool SqlManager::isPaging(const std::string& x) const {
    if (!lPaging) return false;
    if (isSqlTable(x)) return true;
    // The argument may also be a whole statement; then the first table it names decides.
    return isSqlTable(SqlStatement::parse(SqlStatement::stripMarkers(x)).firstTable());
}

std::string SqlManager::connectionString() const {
    // The driver's name picks the form of the string by a part of it, in any case: SQLITE, then
    // POSTGRES, then the SQL Server form for everything else.
    const std::string driver = Upper852(cDriver);
    if (contains(driver, "SQLITE")) {
        // For SQLite the server setting is a folder and the database a file name without its
        // extension: firma means firma.db in that folder.
        const std::filesystem::path file = toOsPath(cServer) / (cDatabase + ".db");
        return "Driver={" + cDriver + "};Database=" + csValue(file.string()) + ";Timeout=5000;JournalMode=WAL;StepAPI=1";
    }
    if (contains(driver, "POSTGRES")) {
        // Both db1:5433 and db1,5433 give the host db1 and the port 5433; without a separator the
        // port is 5432.
        std::string host = cServer, port = "5432";
        if (const std::size_t sep = cServer.find_first_of(":,"); sep != std::string::npos)
            host = cServer.substr(0, sep), port = cServer.substr(sep + 1);
        // UseDeclareFetch makes the driver read through a cursor, here 500 rows at a time, so a
        // large result is not held in memory whole.
        return "Driver={" + cDriver + "};Server=" + csValue(host) + ";Port=" + csValue(port) + ";Database=" +
               csValue(cDatabase) + ";Uid=" + csValue(cUser) + ";Pwd=" + csValue(cPassword_) +
               ";UseDeclareFetch=1;Fetch=500;BoolsAsChar=0";
    }
    return "Driver={" + cDriver + "};Server=" + csValue(cServer) + ";Database=" + csValue(cDatabase) + ";Uid=" +
           csValue(cUser) + ";Pwd=" + csValue(cPassword_);
}

std::string SqlManager::connect() {
    // The old session goes first and the new one is stored only at the very end, so a failed
    // attempt leaves the manager without a connection. The result is the reason for the failure,
    // or an empty text on success.
    disconnect();
    if (!hasDriver()) return "Brak ustawień bazy danych SQL"_cp;
    std::string lockFile;
    if (contains(Upper852(cDriver), "SQLITE")) {
        try {
            // Only SQLite gets a lock file, beside the database file; for the other drivers the
            // name stays empty.
            lockFile = (toOsPath(cServer) / (cDatabase + ".db.locks")).string();
        } catch (const PathError&) {
            return "Nieznana ścieżka bazy danych: "_cp + cServer;
        }
    }
    auto session = std::make_shared<SqlSession>();
    std::string why;
    try {
        why = session->open(connectionString(), lockFile);
    } catch (const Error& e) {
        why = e.description;
    } catch (const PathError&) {
        why = "Nieznana ścieżka bazy danych: "_cp + cServer;
    }
    // A driver's message can quote parts of the connection string, so the reason passes through
    // withoutPassword before it is returned.
    if (!why.empty()) return "Nie można połączyć się z bazą danych: "_cp + OdbcConnection::withoutPassword(why);
    // The dialect knows text columns by name alone, gathered over all the dictionary's tables.
    // With no dictionary selected the set is empty, and only literals and text functions can turn
    // a plus into a join.
    std::set<std::string> textColumns;
    if (auto dict = DataDictionary::selected())
        for (const XdlTableDef& t : dict->tables)
            for (const XdlField& f : t.fields)
                if (f.type == 'C' || f.type == 'M') textColumns.insert(Upper852(f.name));
    session->dialect().setTextColumns(std::move(textColumns));
    session_ = std::move(session);
    return {};
}

void SqlManager::disconnect() { session_.reset(); }

// Connects on first need. A failure is raised as an error instead of being returned, so callers
// can use the result without testing it for null.
std::shared_ptr<SqlSession> SqlManager::session() {
    if (session_) return session_;
    if (std::string why = connect(); !why.empty()) raiseError(EG_OPEN, why, "SqlManager");
    return session_;
}

int SqlManager::openArea(const std::string& statement, const std::vector<Value>& params, bool readOnly,
                         const XdlTableDef* orders, int focus) {
    WorkAreaSet& set = WorkAreaSet::current();
    // The new area takes the lowest free number and stays selected afterwards. Orders are set
    // before the area is installed, and goTop comes last so that the caller starts on the first
    // row. The alias is the statement's table, or SQL when no table is known.
    const int n = set.lowestUnused();
    set.select(n);
    std::shared_ptr<SqlWorkArea> area = SqlWorkArea::open(session(), statement, params, readOnly);
    if (orders) {
        std::vector<std::pair<std::string, std::string>> list;
        for (const XdlOrder& o : orders->orders) list.emplace_back(o.key, o.orderBy);
        area->setOrders(std::move(list), focus);
    }
    set.install(n, area, area->table().empty() ? std::string("SQL") : area->table());
    area->goTop();
    return n;
}

// Takes a condition, an order, a flag to keep the current row, a page and a page size; a sixth
// argument, when given, receives the row count. Work starts from the area's statement with its TOP
// removed, and clauses without a new text stay as they were.
int SqlManager::Requery(Args& a) {
    SqlWorkArea& area = selectedSqlArea("Requery");
    const Value& where = arg(a, 0);
    const Value& order = arg(a, 1);
    const bool keep = arg(a, 2).toLogical();
    const double page = arg(a, 3).toNumber(0), size = arg(a, 4).toNumber(0);

    SqlStatement s = SqlStatement::parse(SqlStatement::withoutTop(area.statement()));
    std::vector<Value> params = area.params();
    if (where.isText()) {
        applyWhere(s, where.asText());
        // The old parameters belonged to the old condition. Without a new condition its '?' marks
        // are still in the text, so the parameters must stay as well.
        params.clear();
    }
    if (order.isText()) s.orderBy = orderText(order.asText());
    const SqlDialect& dialect = area.session().dialect();

    // The count runs on the whole filtered result, before any page is cut, so the caller can work
    // out the number of pages. The ORDER BY is dropped because it does not change the count and
    // SQL Server refuses it in such a subquery.
    if (!ignoreCountOnRequery) {
        SqlStatement c = s;
        c.orderBy.clear();
        const Value count = area.session().scalar("SELECT COUNT(*) FROM (" + dialect.translate(c.text()) + ") kad_count", params);
        if (a.size() > 5) a[5] = Value(count.toNumber());
    }
    // Leaves before the area is touched, so its rows and position stay as they are while the count
    // is already in the sixth argument.
    if (onlyGetCountOnRequery) return area.number();

    SqlStatement run = s;
    // Pages are separate queries, and without a fixed order a row could appear on two of them or
    // on none. The statement's own order is used first, then ID if the area has it; in the
    // statement's ORDER BY the last resort, 1, means the first result column.
    const std::string stableOrder = !s.orderBy.empty() ? s.orderBy : area.fieldPos("ID") > 0 ? "ID" : "1";
    // Page 1 with exactly kFullListing rows is the mark of a full listing, which gets its rows
    // numbered in an extra NUMBER column. Any other size adds no column.
    if (page == 1 && size == kFullListing) run.select += ", ROW_NUMBER() OVER (ORDER BY " + stableOrder + ") AS NUMBER";
    std::string executable;
    if (size > 0) {
        run.orderBy = stableOrder;
        // Pages count from 1: page 3 of 50 rows skips (3 - 1) * 50 = 100. A page below 1 starts at
        // the first row.
        const long offset = page >= 1 ? static_cast<long>((page - 1) * size) : 0;
        executable = dialect.translate(run.text()) + dialect.page(static_cast<long>(size), offset);
    } else {
        executable = dialect.translate(run.text());
    }
    // Must be read before the requery, which replaces the rows and so the current one.
    const Value id = area.currentId();
    // The area gets both texts: the T-SQL without paging, and the translated page that is to be
    // run. The next Requery can then start from a statement that carries no LIMIT of this one.
    area.requery(s.text(), executable, params);
    WorkAreaSet::current().select(area.number());
    if (keep && id.toNumber() > 0) {
        area.goTo(static_cast<uint32_t>(id.toNumber()));
        // The kept row may no longer meet the condition or may lie on another page; the area then
        // stands on its first row and not past the end.
        if (area.eof()) area.goTop();
    } else {
        area.goTop();
    }
    return area.number();
}

// Works on DBF areas too: the value of an ID field if there is one, otherwise the record number.
Value SqlManager::getCurrentID() {
    WorkArea& area = WorkAreaSet::current().selectedInUse();
    if (auto* sql = dynamic_cast<SqlWorkArea*>(&area)) return sql->currentId();
    const int pos = area.fieldPos("ID");
    return pos > 0 ? area.fieldGet(pos) : Value(static_cast<double>(area.recNo()));
}

void SqlManager::goToID(const Value& id) {
    // Negative numbers become 0, since converting a negative double to an unsigned integer is
    // undefined in C++.
    WorkAreaSet::current().selectedInUse().goTo(static_cast<uint32_t>(std::max(0.0, id.toNumber())));
}

// Runs no query. It returns an array of one element, the area's statement with the new condition
// and with the mark placed on both sides of its FROM text.
Value SqlManager::buildQuery(const Value& where, const std::string& mark) {
    SqlWorkArea& area = selectedSqlArea("buildQuery");
    SqlStatement s = SqlStatement::parse(SqlStatement::withoutTop(area.statement()));
    if (where.isText()) applyWhere(s, where.asText());
    s.from = mark + s.from + mark;
    return Value(makeArray({Value(s.text())}));
}

// Gives a second manager with the same user and password for another database. It opens its own
// session, so this manager's connection is not disturbed; its table list is not copied.
std::shared_ptr<SqlManager> SqlManager::onDatabase(const std::string& driver, const std::string& server,
                                                const std::string& db) const {
    auto m = std::make_shared<SqlManager>();
    m->cDriver = driver;
    m->cServer = server;
    m->cDatabase = db;
    m->cUser = cUser;
    m->cPassword_ = cPassword_;
    return m;
}

void SqlManager::createTables(const std::vector<std::string>& names) {
    std::shared_ptr<SqlSession> db = session();
    for (const std::string& name : names) {
        const XdlTableDef t = xdlTable(name);
        // An unknown name stops the loop, and the tables created before it remain.
        if (t.name.empty()) raiseError(EG_ARG, "Tabela spoza słownika danych: "_cp + name, "SqlManager");
        db->execute(createTableSql(t, db->dialect().kind()));
        // Each dictionary order gets an index, so ordering and seeking by it
        // does not read the whole table.
        const SqlDialect::Kind kind = db->dialect().kind();
        // Indexes are numbered from 1 in the dictionary's order: FAKTURY with two orders gets
        // FAKTURY_1 and FAKTURY_2. The joined name goes through quotedName, so it too must fit
        // within 63 characters.
        for (std::size_t i = 0; i < t.orders.size(); ++i)
            db->execute(db->dialect().translate("CREATE INDEX " + quotedName(t.name + "_" + std::to_string(i + 1), kind) +
                                                " ON " + quotedName(t.name, kind) + " (" +
                                                quotedOrder(t.orders[i].orderBy, kind) + ")"));
    }
}

namespace {

// CreateDatabase(driver, server, db, tables): the database (PostgreSQL: with
// the Polish ICU collation) and the dictionary's tables. Tells the user.
bool createDatabase(SqlManager& self, Args& a) {
    const std::string driver = arg(a, 0).toText(), server = arg(a, 1).toText(), db = arg(a, 2).toText();
    // The name is joined into CREATE DATABASE as it is, so it must pass the identifier rule before
    // anything is sent.
    if (!validIdentifier(db)) {
        Niepowodzenie("Nieprawidłowa nazwa bazy danych: "_cp + db);
        return false;
    }
    std::optional<Error> failure = guarded([&] {
        std::shared_ptr<SqlManager> manager = self.onDatabase(driver, server, db);
        if (contains(Upper852(driver), "POSTGRES")) {
            // A new database has to be created from a connection to one that exists, hence the
            // short-lived manager on postgres. PostgreSQL allows a locale different from the
            // template's only when copying template0. With other drivers no CREATE DATABASE is
            // sent, and the work starts with the tables.
            self.onDatabase(driver, server, "postgres")->session()->execute("CREATE DATABASE " + db +
                                      " TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'pl-PL' LOCALE 'C.UTF-8'");
        }
        std::vector<std::string> tables;
        const Value& wanted = arg(a, 3);
        if (wanted.isArray())
            for (const Value& t : wanted.asArray()->items()) tables.push_back(t.toText());
        manager->createTables(tables);
    });
    if (failure) {
        Niepowodzenie("Nie utworzono bazy danych "_cp + db + ": " + failure->description);
        return false;
    }
    Powiadomienie("Utworzono bazę danych "_cp + db);
    return true;
}

// CreateLoginAndUser(driver, server, db, user, password, tables): on
// PostgreSQL a login role with rights on the database and its tables.
bool createLoginAndUser(SqlManager& self, Args& a) {
    const std::string db = arg(a, 2).toText(), user = arg(a, 3).toText(), password = arg(a, 4).toText();
    if (!validIdentifier(db) || !validIdentifier(user)) {
        Niepowodzenie("Nieprawidłowa nazwa bazy danych lub użytkownika"_cp);
        return false;
    }
    if (!contains(Upper852(arg(a, 0).toText()), "POSTGRES")) return true;  // SQLite has no roles
    std::string quoted;
    // CREATE ROLE takes no bound parameters, so the password goes in as a literal with its quotes
    // doubled: ab'c is sent as 'ab''c'.
    for (char c : password) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    std::optional<Error> failure = guarded([&] {
        std::shared_ptr<SqlSession> s = self.session();
        s->execute("CREATE ROLE " + user + " LOGIN PASSWORD '" + quoted + "'");
        s->execute("GRANT ALL PRIVILEGES ON DATABASE " + db + " TO " + user);
        // ALL TABLES and ALL SEQUENCES cover what exists at this moment, so the tables have to be
        // created before the user is.
        s->execute("GRANT ALL PRIVILEGES ON ALL TABLES IN SCHEMA public TO " + user);
        s->execute("GRANT ALL PRIVILEGES ON ALL SEQUENCES IN SCHEMA public TO " + user);
    });
    if (failure) {
        Niepowodzenie("Nie utworzono użytkownika "_cp + user + ": " + failure->description);
        return false;
    }
    Powiadomienie("Utworzono użytkownika "_cp + user);
    return true;
}

Value tableList(const std::vector<std::string>& names) {
    ArrayRef list = makeArray();
    for (const std::string& n : names) list->add(Value(n));
    return Value(list);
}

}  // namespace


// ---- "SqlDb.xml"

namespace {

std::string fromUtf8(const xmlChar* text) {
    // libxml2 gives null for an attribute that is not there; it becomes an empty text.
    return text ? convert(reinterpret_cast<const char*>(text), CodePage::Utf8, CodePage::Cp852) : std::string();
}

std::string attribute(xmlNodePtr node, const char* name) {
    // xmlGetNoNsProp returns a copy that belongs to the caller, so it is freed once the text has
    // been converted.
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = fromUtf8(value);
    xmlFree(value);
    return text;
}

bool named(xmlNodePtr node, const char* name) {
    // The type is tested first because the indentation between elements also appears among the
    // children, as text nodes.
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

void setAttribute(xmlNodePtr node, const char* name, const std::string& text852) {
    // libxml2 expects UTF-8 and copies the strings it is given, so the local text may go away
    // after the call.
    const std::string utf8 = convert(text852, CodePage::Cp852, CodePage::Utf8);
    xmlNewProp(node, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(utf8.c_str()));
}

using XmlDoc = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

}  // namespace

std::string SqlManager::settingsPath() {
    return send(ClassObject("Ustawienia"), "plik", Value("SqlDb.xml")).toText();
}

void SqlManager::load() {
    const std::string bytes = MemoRead(settingsPath());
    // A missing or empty file leaves the settings as they were, and so does one that cannot be
    // parsed or has another root element.
    if (bytes.empty()) return;
    // NONET keeps the parser from fetching anything over the network, and the other two flags keep
    // it from printing its own messages.
    XmlDoc doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "SqlDb.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
               xmlFreeDoc);
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root || !named(root, "SqlDb")) return;
    cServer = attribute(root, "server");
    cDatabase = attribute(root, "database");
    cDriver = attribute(root, "driver");
    cUser = attribute(root, "user");
    cPassword_ = attribute(root, "password");
    // Only the exact word true, as save writes it, turns paging on.
    lPaging = attribute(root, "paging") == "true";
    nMinSeek = Val(attribute(root, "minSeek"));
    tables_.clear();
    // Without a driver the table list stays empty even if the file names tables.
    if (cDriver.empty()) return;
    for (xmlNodePtr list = root->children; list; list = list->next) {
        if (!named(list, "Tables")) continue;
        for (xmlNodePtr t = list->children; t; t = t->next)
            if (named(t, "Table")) tables_.push_back(Upper852(attribute(t, "name")));
    }
}

bool SqlManager::save() {
    callLog().push_back("save");
    XmlDoc doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")), xmlFreeDoc);
    xmlNodePtr root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("SqlDb"));
    // From here the document owns the root and everything added under it, so freeing the document
    // frees the whole tree on every way out.
    xmlDocSetRootElement(doc.get(), root);
    setAttribute(root, "server", cServer);
    setAttribute(root, "database", cDatabase);
    setAttribute(root, "driver", cDriver);
    setAttribute(root, "user", cUser);
    setAttribute(root, "password", cPassword_);
    setAttribute(root, "paging", lPaging ? "true" : "false");
    setAttribute(root, "minSeek", StrTrim(Value(nMinSeek)));
    xmlNodePtr list = xmlNewChild(root, nullptr, reinterpret_cast<const xmlChar*>("Tables"), nullptr);
    for (const std::string& t : tables_)
        setAttribute(xmlNewChild(list, nullptr, reinterpret_cast<const xmlChar*>("Table"), nullptr), "name", t);
    // libxml2 allocates this buffer; it is copied into bytes and then freed with xmlFree.
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc.get(), &text, &size, "UTF-8", 1);
    const std::string bytes(reinterpret_cast<const char*>(text), size > 0 ? static_cast<std::size_t>(size) : 0);
    xmlFree(text);
    const std::string path = settingsPath();
    const std::size_t slash = path.find_last_of("\\/");
    // The folder may not exist at the first save, so it is created before the file is written.
    if (slash != std::string::npos && !DirExists(path.substr(0, slash))) MakeDir(path.substr(0, slash));
    if (atomicWrite(path, bytes, true)) return true;
    Niepowodzenie("Nie można zapisać pliku "_cp + path);
    return false;
}

// ---- moving the company tables

namespace {

struct YearSource {
    std::string path;  // system form, no extension
    Value year;        // NIL for a single table
};

// Where a table's DBF rows live: one file per year of DaneRoczne():dostepneLata
// for a year-split table, else the one under "Tabele" (or its own folder).
std::vector<YearSource> sourcesOf(const XdlTableDef& t) {
    const std::string root = Publics::get("KatalogKorzenia").toText();
    // A table that is not split has one source with a NIL year, so the callers' loops run once and
    // need no special case.
    if (!t.yearSplit) return {{xdlTablePath(t, root, ""), Value()}};
    std::vector<YearSource> out;
    const Value years = get(evaluate("DaneRoczne()"), "dostepneLata");
    if (!years.isArray()) return out;
    for (const Value& y : years.asArray()->items()) {
        const std::string folder = StrTrim(y);
        // The year serves twice: as text it names the folder, as a number it is the value of ROK.
        // For 2024 that is the folder 2024 and the number 2024.
        out.push_back({xdlTablePath(t, root, folder), Value(Val(folder))});
    }
    return out;
}

bool tableFileExists(const std::string& path) { return FExists(path + ".dbf"); }

// The names follow the dictionary's field order with ID left out. moveToSql and moveToDbf build
// their field positions by the same rule, so column i of a row belongs to position i; a change
// here must be made there too.
std::string columnList(const XdlTableDef& t) {
    std::string list;
    for (const XdlField& f : t.fields) {
        if (Upper852(f.name) == "ID") continue;
        requireIdentifier(f.name);
        list += (list.empty() ? "" : ", ") + f.name;
    }
    return list;
}

// Autocommit off on the writer for the life of this object; commit() makes
// the work stay, anything else rolls it back.
class WriterTransaction {
public:
    // The connection's lock is held as long as the object lives, so no other thread that takes it
    // can slip a statement into the transaction. The mutex is recursive, so this thread can lock
    // it again.
    explicit WriterTransaction(OdbcConnection& c) : c_(c), guard_(c.lock()) {
        set(SQL_AUTOCOMMIT_OFF);
    }
    ~WriterTransaction() {
        // The rollback must come before autocommit is switched on, because in ODBC that switch
        // commits an open transaction. The lock is a member, so it is released only after this
        // body has finished.
        if (!done_) SQLEndTran(SQL_HANDLE_DBC, c_.handle(), SQL_ROLLBACK);
        set(SQL_AUTOCOMMIT_ON);
    }
    void commit() {
        if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, c_.handle(), SQL_COMMIT)))
            raiseError(EG_WRITE, OdbcConnection::diagnostic(SQL_HANDLE_DBC, c_.handle()), "updateSql");
        // Set only after a successful commit, so a failed one is still rolled back by the
        // destructor.
        done_ = true;
    }

private:
    void set(SQLULEN mode) {
        // For an integer attribute ODBC takes the number itself in the pointer argument, hence the
        // cast.
        SQLSetConnectAttr(c_.handle(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(mode), SQL_IS_UINTEGER);
    }
    OdbcConnection& c_;
    std::lock_guard<std::recursive_mutex> guard_;
    bool done_ = false;
};

// The files of a table at `from` (the data file, its memo and orders, any
// case), each renamed to the same name at `to` (both system form, no
// extension, in one folder).
std::vector<std::pair<std::filesystem::path, std::filesystem::path>> filesOf(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::path, fs::path>> out;
    const fs::path data = toOsPath(from + ".dbf");
    const std::string base = Upper852(data.stem().string());
    const std::string target = toOsPath(to + ".dbf").stem().string();
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(data.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        // A common beginning is not enough. For FAKTURY the rest .dbf is accepted, and so is a
        // rest that starts with a digit, which marks an order file; FAKTURY_STARE.dbf leaves
        // _STARE.dbf and is passed over.
        if (Upper852(name).rfind(base, 0) != 0) continue;
        const std::string rest = name.substr(base.size());
        const bool order = !rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]));
        if (!order && rest.find('.') != 0) continue;
        out.emplace_back(e.path(), e.path().parent_path() / (target + rest));
    }
    return out;
}

void removeFiles(const std::string& path) {
    std::error_code ec;
    // The same path is given as source and target because only the source names are used here. A
    // file that is gone or cannot be removed is ignored.
    for (const auto& [file, unused] : filesOf(path, path)) std::filesystem::remove(file, ec);
}

}  // namespace

bool SqlManager::updateSql(const std::vector<std::string>& tables) {
    callLog().push_back("updateSql");
    cError_.clear();
    bool all = true;
    // The call stands before && all, so that every table is tried even after one has failed; the
    // other way round the first failure would skip the rest.
    for (const std::string& t : tables) all = moveTable(t, true) && all;
    return all;
}

bool SqlManager::updateDbf(const std::vector<std::string>& tables) {
    callLog().push_back("updateDbf");
    cError_.clear();
    bool all = true;
    // The call comes first here as well, so one failed table does not stop the others.
    for (const std::string& t : tables) all = moveTable(t, false) && all;
    return all;
}

bool SqlManager::moveTable(const std::string& name, bool toSql) {
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    // Errors raised anywhere in the move end here, so one table's failure becomes a false result
    // and a line of text.
    std::optional<Error> failure = guarded([&] {
        const XdlTableDef t = xdlTable(name);
        if (t.name.empty()) raiseError(EG_ARG, "Tabela spoza słownika danych: "_cp + name, "SqlManager");
        if (toSql) moveToSql(t);
        else moveToDbf(t);
    });
    if (!failure) return true;
    // Messages of several failed tables are kept together, one to a line.
    if (!cError_.empty()) cError_ += "\r\n";
    cError_ += OdbcConnection::withoutPassword("Nie można przenieść tabeli "_cp + Upper852(trimBlanks(name)) + ": " +
                                               failure->description);
    return false;
}

void SqlManager::moveToSql(const XdlTableDef& t) {
    std::shared_ptr<SqlSession> db = session();
    const std::string columns = columnList(t);
    // The count serves as a test for the table: if the query fails, the table is created. This
    // happens before the transaction begins, so a later rollback does not cover it.
    if (guarded([&] { db->scalar("SELECT COUNT(*) FROM " + t.name); })) createTables({t.name});
    std::string marks;
    // There is one mark for each name: three columns hold two commas, so n is 3 and the marks are
    // ?, ?, ?. The mark for ROK is added separately because ROK is not in the column list.
    for (std::size_t i = 0, n = std::count(columns.begin(), columns.end(), ',') + 1; i < n; ++i) marks += i ? ", ?" : "?";
    const std::string insert = "INSERT INTO " + t.name + " (" + columns + (t.yearSplit ? ", ROK" : "") +
                               ") VALUES (" + marks + (t.yearSplit ? ", ?" : "") + ")";
    WorkAreaSet& set = WorkAreaSet::current();
    // The delete and all the inserts share one transaction. An error raised before commit destroys
    // tx, which rolls back and brings the old rows back.
    WriterTransaction tx(db->writer());
    db->execute("DELETE FROM " + t.name);
    for (const YearSource& src : sourcesOf(t)) {
        // A year without a file adds no rows and is no error.
        if (!tableFileExists(src.path)) continue;
        const int n = OtworzZbior(Value(src.path), Value(0.0), Value(), Value("R"));
        if (n < 0) raiseError(EG_OPEN, lastOpenFailure(), "updateSql");
        // The error is caught so that the area is closed first, and then raised again below to
        // reach the rollback.
        std::optional<Error> failure = guarded([&] {
            WorkArea& area = *set.area(n);
            std::vector<int> pos;
            for (const XdlField& f : t.fields)
                if (Upper852(f.name) != "ID") pos.push_back(area.fieldPos(f.name));
            for (area.goTop(); !area.eof(); area.skip(1)) {
                // Records marked as deleted are left out. ID is not sent either, so the database
                // numbers the rows anew.
                if (area.deleted()) continue;
                std::vector<Value> row;
                // A dictionary field missing from the file has no position and is sent as NIL, so
                // the other values stay under their own columns.
                for (int p : pos) row.push_back(p > 0 ? area.fieldGet(p) : Value());
                if (t.yearSplit) row.push_back(src.year);
                db->execute(insert, row);
            }
        });
        set.close(n);
        if (failure) raise(*failure);
    }
    tx.commit();
}

void SqlManager::moveToDbf(const XdlTableDef& t) {
    namespace fs = std::filesystem;
    std::shared_ptr<SqlSession> db = session();
    const std::string columns = columnList(t);
    WorkAreaSet& set = WorkAreaSet::current();
    std::vector<std::pair<std::string, std::string>> written;  // {temporary, target}
    // Every year's rows are first written to temporary files. Up to the end of this block the
    // table's real files are not touched, so an error at any year leaves them as they were.
    std::optional<Error> failure = guarded([&] {
        for (const YearSource& src : sourcesOf(t)) {
            const std::size_t slash = src.path.find_last_of('\\');
            const std::string folder = src.path.substr(0, slash);
            if (!DirExists(folder)) MakeDir(folder);
            // The temporary name is the table's with a tilde in front, in the same folder as the
            // target, so the final step is a plain rename within one folder. Leftovers under that
            // name are removed first.
            const std::string temporary = folder + "\\~" + t.name;
            removeFiles(temporary);
            // Noted before the file is created, so that a half-made one is also removed after a
            // failure.
            written.emplace_back(temporary, src.path);
            xdlCreateTable(t, temporary);
            OdbcStatement st(db->writer());
            // Ordering by ID gives the DBF records the order in which the database numbered them.
            // For a year-split table the year is bound to the mark, and each file gets only its
            // own rows.
            st.execute("SELECT " + columns + " FROM " + t.name + (t.yearSplit ? " WHERE ROK = ?" : "") + " ORDER BY ID",
                       t.yearSplit ? std::vector<Value>{src.year} : std::vector<Value>{});
            const int n = OtworzZbior(Value(temporary), Value(), Value(), Value("E"));
            if (n < 0) raiseError(EG_OPEN, lastOpenFailure(), "updateDbf");
            // As in moveToSql, the area has to be closed before the error goes on; here the files
            // are also removed or renamed afterwards.
            std::optional<Error> fill = guarded([&] {
                WorkArea& area = *set.area(n);
                std::vector<int> pos;
                for (const XdlField& f : t.fields)
                    if (Upper852(f.name) != "ID") pos.push_back(area.fieldPos(f.name));
                std::vector<Value> row;
                while (st.fetch(row)) {
                    if (!area.append(false)) raiseError(EG_WRITE, "Nie można dopisać rekordu"_cp, "updateDbf");
                    // A database NULL arrives as NIL and is not written, so the field keeps what
                    // the appended record started with.
                    for (std::size_t i = 0; i < pos.size() && i < row.size(); ++i)
                        if (pos[i] > 0 && !row[i].isNil()) area.fieldPut(pos[i], row[i]);
                }
                area.commit();
            });
            set.close(n);
            if (fill) raise(*fill);
        }
    });
    if (failure) {
        // Only the temporary files go; the targets have not been replaced yet.
        for (const auto& [temporary, target] : written) removeFiles(temporary);
        raise(*failure);
    }
    // Parked areas would go on reading the replaced files.
    TablePool::current()->zamknijWszystkie();
    // Reached only when all the files are complete. Memo and order files are renamed along with
    // the data file, and a file already standing under the target name is replaced.
    for (const auto& [temporary, target] : written)
        for (const auto& [from, to] : filesOf(temporary, target)) fs::rename(from, to);
}

namespace {

std::vector<std::string> namesIn(const Value& list, const std::vector<std::string>& otherwise) {
    // Without an array the manager's own list is used. An empty array is still a list, so it names
    // no tables and nothing is moved.
    if (!list.isArray()) return otherwise;
    std::vector<std::string> names;
    for (const Value& v : list.asArray()->items()) names.push_back(v.toText());
    return names;
}

}  // namespace

KAD_REGISTER(SqlManager, "SqlManager") {
    c.method("init", [](SqlManager& m, Args& a) { m.init(a); });
    // The connection settings can be read but not assigned from outside, and the password is not
    // registered at all.
    c.member("cDriver", &SqlManager::cDriver, Vis::ReadOnly);
    c.member("cServer", &SqlManager::cServer, Vis::ReadOnly);
    c.member("cDatabase", &SqlManager::cDatabase, Vis::ReadOnly);
    c.member("cUser", &SqlManager::cUser, Vis::ReadOnly);
    c.member("lPaging", &SqlManager::lPaging);
    c.member("nMinSeek", &SqlManager::nMinSeek);
    c.member("forceSQL", &SqlManager::forceSQL);
    c.member("onlyGetCountOnRequery", &SqlManager::onlyGetCountOnRequery);
    c.member("ignoreCountOnRequery", &SqlManager::ignoreCountOnRequery);
    c.access("aTable", [](SqlManager& m, Args&) { return tableList(m.aTable()); });
    // Assigning goes through setTables, so names given here are trimmed and put in upper case like
    // those given to init.
    c.assign("aTable", [](SqlManager& m, Args& a) { m.setTables(arg(a, 0)); });
    // A class method, so it needs no manager. It lists the dictionary's tables marked sqlPossible,
    // and none when no dictionary is selected.
    c.classMethod("allTables", [](const ClassInfo&, Args&) {
        std::vector<std::string> names;
        if (auto dict = DataDictionary::selected())
            for (const XdlTableDef& t : dict->tables)
                if (t.sqlPossible) names.push_back(t.name);
        return tableList(names);
    });
    c.method("connect", [](SqlManager& m, Args&) {
        // Logged here and not inside connect(), so a connection that session() makes on its own
        // leaves no entry.
        SqlManager::callLog().push_back("connect");
        return m.connect();
    });
    c.method("disconnect", [](SqlManager& m, Args&) {
        SqlManager::callLog().push_back("disconnect");
        m.disconnect();
    });
    c.method("save", [](SqlManager& m, Args&) { return m.save(); });
    // The list of tables is the second argument here and in updateDbf; the first one is not used.
    c.method("updateSql", [](SqlManager& m, Args& a) { return m.updateSql(namesIn(arg(a, 1), m.aTable())); });
    c.method("updateDbf", [](SqlManager& m, Args& a) { return m.updateDbf(namesIn(arg(a, 1), m.aTable())); });
    c.access("cError", [](SqlManager& m, Args&) { return m.lastError(); });
    c.method("isPaging", [](SqlManager& m, Args& a) { return m.isPaging(arg(a, 0).toText()); });
    c.method("Requery", [](SqlManager& m, Args& a) { return m.Requery(a); });
    c.method("getCurrentID", [](SqlManager& m, Args&) { return m.getCurrentID(); });
    c.method("goToID", [](SqlManager& m, Args& a) { m.goToID(arg(a, 0)); });
    c.method("buildQuery", [](SqlManager& m, Args& a) { return m.buildQuery(arg(a, 0), arg(a, 1).toText()); });
    c.method("BeginTag", [](SqlManager&, Args& a) { return SqlStatement::beginTag(arg(a, 0).toText()); });
    c.method("EndTag", [](SqlManager&, Args& a) { return SqlStatement::endTag(arg(a, 0).toText()); });
    c.method("isTag", [](SqlManager&, Args& a) { return SqlStatement::isTag(arg(a, 0).toText(), arg(a, 1).toText()); });
    c.method("removeTag", [](SqlManager&, Args& a) { return SqlStatement::removeTag(arg(a, 0).toText(), arg(a, 1).toText()); });
    c.method("cutTag", [](SqlManager&, Args& a) { return SqlStatement::cutTag(arg(a, 0).toText(), arg(a, 1).toText()); });
    c.method("CreateDatabase", [](SqlManager& m, Args& a) {
        SqlManager::callLog().push_back("CreateDatabase");
        return createDatabase(m, a);
    });
    c.method("CreateLoginAndUser", [](SqlManager& m, Args& a) {
        SqlManager::callLog().push_back("CreateLoginAndUser");
        return createLoginAndUser(m, a);
    });
}

}  // namespace kad
