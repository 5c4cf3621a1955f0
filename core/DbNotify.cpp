// DbNotify: the line layout and the log opened once per run. The log of the
// previous run is deleted at the first logged event; a new one is created
// readable by its owner only and then held open for appending by PlikLogu. A
// missing report folder is not created: PlikLogu reports the failed opening
// once and nothing more is written in that run.
#include "core/DbNotify.h"

#include <memory>
#include <mutex>

#include "core/Diagnostyka.h"
#include "core/PlikLogu.h"
#include "outside/sibling/SystemFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/os/Files.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {

namespace {

// The log is class-wide, so the lock is too.
std::mutex& notifyLock() {
    static std::mutex m;
    return m;
}

std::shared_ptr<PlikLogu>& log() {
    static std::shared_ptr<PlikLogu> l;
    return l;
}

std::string areaPart() {
    const WorkAreaSet& areas = WorkAreaSet::current();
    const WorkArea* area = areas.selected();
    const int order = area ? area->orderFocus() : 0;
    const double recno = area ? area->recNo() : 0;
    return Fill(area ? area->alias() : std::string(), 12) + " W:" + Str(areas.selectedNumber(), 3) +
           " I:" + Str(order, 3) + " R:" + Str(recno, 5);
}

void openLog() {
    const std::string path = DbNotify::logPath();
    FErase(path);
    if (!FExists(path)) FileHandle(FCreate(path, Exclusive | OwnerOnly));
    auto file = std::make_shared<PlikLogu>();
    file->init(path);
    log() = file;
    std::lock_guard vars(DbNotify::staticClass().classVarLock());
    DbNotify::staticClass().classVar("oLog") = Value(file);
}

}  // namespace

std::string DbNotify::eventText(double code) {
    static const char* const texts[] = {
        "Table opened in work area",
        "File in work area will be closed",
        "Time consuming database operation begins",
        "Time consuming database operation ends",
        "Order of records changed (logical or physical)",
        "Data in current record modified",
        "Record deleted",
        "New record created",
        "Record pointer will be moved",
        "Movement of record pointer ends",
        "Record pointer set to the end of file",
        "Record pointer set to beginning of file",
        "Order reversed",
        "Filter changed",
        "Order changed",
        "Rowset changing",
    };
    for (std::size_t i = 0; i < std::size(texts); ++i)
        if (code == static_cast<double>(i)) return texts[i];
    return "Code - " + numberText(code);
}

std::string DbNotify::logPath() {
    return Diagnostyka::raportyFolder() + "DBNotify" + Left(memVarGet("NazwaProgramu").toText(), 1) + ".log";
}

Value DbNotify::notify(const Value& event, const Value& code) {
    if (!event.isNumber() || event.asNumber() != kNotifyEvent) return self();
    std::lock_guard lk(notifyLock());
    const std::string area = areaPart();
    const std::string text = eventText(code.toNumber(0));
    if (!log()) openLog();
    log()->zapisz(area + " - " + Fill(text, 50) + " - " + CallStack());
    return self();
}

void DbNotify::resetForTests() {
    std::lock_guard lk(notifyLock());
    if (log()) log()->zamknij();
    log().reset();
    std::lock_guard vars(DbNotify::staticClass().classVarLock());
    DbNotify::staticClass().classVar("oLog") = Value();
}

KAD_REGISTER(DbNotify, "DbNotify") {
    using N = DbNotify;
    c.classVar("oLog", Value(), ClassVarScope::Own, Vis::Hidden)
        .method("notify", [](N& n, Args& a) { return n.notify(arg(a, 0), arg(a, 1)); })
        .method("init", [](N& n, Args&) { return n.self(); })
        .classMethod("initClass", [](const ClassInfo&, Args&) {});
}

}  // namespace kad
