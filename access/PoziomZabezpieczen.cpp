// PoziomZabezpieczen step by step. No step may lose company data:
// - a pack goes to a temporary archive in "Archiwum", renamed over "Dane.zip"
//   only when ZIP succeeded, so a failed pack keeps the old archive as it was;
// - a full unpack goes into a staging folder beside the root data folder that
//   is swapped in only when UNZIP succeeded; on a failure the root data folder,
//   the archive and an empty level stay, so nothing partial is packed at close;
// - after an unpack the missing order files are built again before the login,
//   since archives hold no index files.
// Folders are removed only through RemoveDir's rules (never the program folder
// or anything above it). ZIP, UNZIP and the host are reached by name.
#include "access/PoziomZabezpieczen.h"

#include <filesystem>
#include <mutex>

#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/IndexRebuild.h"
#include "platform/os/Files.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

constexpr const char* kZip = "ZIP";

std::string programFolder() { return Publics::get("KatalogProgramu").toText(); }
std::string archiveFolder() { return programFolder() + "\\Archiwum"; }
std::string zipArchive() { return archiveFolder() + "\\Dane.zip"; }
std::string sevenZipArchive() { return archiveFolder() + "\\Dane.7z"; }
std::string packingArchive() { return archiveFolder() + "\\Dane.nowe.zip"; }
std::string scratchFolder() { return programFolder() + "\\Temp"; }
std::string rootFolder() { return Publics::get("KatalogKorzenia").toText(); }
std::string rootWithoutSeparator() { return DirectoryName(rootFolder()); }

bool switchGiven(const char* name) {
    const Value app = Publics::get("oApp");
    return app.isObject() && send(app, "parametr", Value(name)).toLogical(false);
}

// Renames a file or folder, replacing a file of the target's name.
bool renamePath(const std::string& from, const std::string& to) {
    try {
        std::error_code ec;
        std::filesystem::rename(toOsPath(from), toOsPath(to), ec);
        return !ec;
    } catch (const PathError&) {
        return false;
    }
}

void removeFolder(const std::string& folder) {
    if (DirExists(folder)) RemoveDirSafely(folder);
}

bool passwordTest(const std::string& archive) {
    removeFolder(scratchFolder());
    MakeDir(scratchFolder());
    const double result = callFunction("UNZIP", archive, scratchFolder(), "Wersja.xml", true).toNumber(0);
    removeFolder(scratchFolder());
    return result != 0;
}

bool noDataYet() {
    if (!ClassInfo::find("DaneRoczne")) return false;
    return !send(ClassObject("DaneRoczne"), "istniejaJakiekolwiekDane").toLogical(true);
}

void announcePreparation() {
    const Value app = Publics::get("oApp");
    if (!app.isObject()) return;
    const Value window = get(app, "oknoLadowania");
    if (!window.isObject()) return;
    callFunction("BringWindowToTop", send(window, "getHwnd"));
    send(app, "ustawNapisLadowania", "Przygotowywanie zaszyfrowanej bazy danych do uruchomienia"_cp);
}

// The staging folder becomes the root data folder; the old root goes only
// once the new one stands in its place.
bool swapIn(const std::string& staging) {
    const std::string root = rootWithoutSeparator();
    const std::string previous = root + ".poprzednie";
    removeFolder(previous);
    const bool hadRoot = DirExists(root);
    if (hadRoot && !renamePath(root, previous)) return false;
    if (!renamePath(staging, root)) {
        if (hadRoot) renamePath(previous, root);
        return false;
    }
    removeFolder(previous);
    return true;
}

// The whole archive into the root data folder, with UNZIP's own wait window
// and messages; false leaves the root data folder as it was.
bool unpackWhole(const std::string& archive) {
    const std::string staging = rootWithoutSeparator() + ".rozpakowanie";
    removeFolder(staging);
    MakeDir(staging);
    const double result = callFunction("UNZIP", archive, staging + "\\").toNumber(0);
    if (result == 0 || !swapIn(staging)) {
        removeFolder(staging);
        return false;
    }
    rebuildMissingIndexes(rootFolder());
    return true;
}

// The root data folder into "Dane.zip" with the run's password, index files
// left out; the old archive is replaced only by a complete new one.
bool packRoot() {
    MakeDir(archiveFolder());
    const std::string packing = packingArchive();
    if (FExists(packing)) FErase(packing);
    const Value password(PoziomZabezpieczen::variable("haslo"));
    const double result = callFunction("ZIP", packing, rootFolder() + "*.*", false, true, false, false, password).toNumber(0);
    if (result != 0 && renamePath(packing, zipArchive())) return true;
    if (FExists(packing)) FErase(packing);
    return false;
}

void setLevel(const std::string& level, const std::string& password) {
    PoziomZabezpieczen::setVariable("poziom", level);
    PoziomZabezpieczen::setVariable("haslo", password);
}

void acceptPassword() { setLevel(kZip, PoziomZabezpieczen::variable("ostatnieHaslo")); }

// The earlier 7-Zip archive: unpacked, deleted, and packed again as "Dane.zip"
// with the same password when there are no data yet.
void convertSevenZip() {
    const std::string archive = sevenZipArchive();
    if (!passwordTest(archive)) {
        PoziomZabezpieczen::setVariable("ostatnieHaslo", "");
        return;
    }
    acceptPassword();
    if (!noDataYet()) {
        PoziomZabezpieczen::setVariable("ostatnieHaslo", "");
        return;
    }
    announcePreparation();
    if (!unpackWhole(archive)) {
        setLevel("", "");
        return;
    }
    FErase(archive);
    if (packRoot()) removeFolder(rootWithoutSeparator());
}

void openZip() {
    const std::string archive = zipArchive();
    if (passwordTest(archive)) {
        acceptPassword();
        if (noDataYet()) {
            announcePreparation();
            if (!unpackWhole(archive)) setLevel("", "");
        }
    }
    PoziomZabezpieczen::setVariable("ostatnieHaslo", "");
}

class WaitWindow {
public:
    WaitWindow() {
        const Value cls = ClassObject("OknoOczekiwania");
        if (cls.isNil()) return;
        if (auto e = guarded([&] {
                window_ = send(cls, "new", "Zabezpieczanie bazy danych programu"_cp,
                               "Przygotowanie bazy danych do zamknięcia"_cp, 153);
            }))
            reportToDefaultSink(*e);
    }
    ~WaitWindow() {
        if (window_.isObject())
            if (auto e = guarded([&] { send(window_, "destroy"); })) reportToDefaultSink(*e);
    }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

private:
    Value window_;
};

}  // namespace

std::string PoziomZabezpieczen::variable(const char* name) {
    const ClassInfo& c = staticClass();
    c.classObject();
    std::lock_guard lk(ClassInfo::classVarLock());
    return c.classVar(name).toText();
}

void PoziomZabezpieczen::setVariable(const char* name, const std::string& value) {
    const ClassInfo& c = staticClass();
    c.classObject();
    std::lock_guard lk(ClassInfo::classVarLock());
    c.classVar(name) = Value(value);
}

bool PoziomZabezpieczen::inicjalizacja() {
    if (switchGiven("-f") || switchGiven("-n")) return true;
    if (FExists(sevenZipArchive())) convertSevenZip();
    if (FExists(zipArchive())) openZip();
    return true;
}

bool PoziomZabezpieczen::deinicjalizacja() {
    if (variable("poziom") != kZip || variable("haslo").empty()) return true;
    const WaitWindow wait;
    if (packRoot()) removeFolder(rootWithoutSeparator());
    return true;
}

bool PoziomZabezpieczen::wylaczHaslo() {
    setLevel("", "");
    if (FExists(zipArchive())) FErase(zipArchive());
    return true;
}

KAD_REGISTER(PoziomZabezpieczen, "PoziomZabezpieczen") {
    using P = PoziomZabezpieczen;
    c.classVar("poziom", Value(std::string()), ClassVarScope::Shared, Vis::Exported)
        // The archive's password: the class's own, never read or written by name from outside.
        .classVar("haslo", Value(std::string()), ClassVarScope::Shared, Vis::Hidden)
        .classVar("ostatnieHaslo", Value(std::string()), ClassVarScope::Shared, Vis::Exported)
        .initClass([](const ClassInfo& ci) {
            for (const char* name : {"poziom", "haslo", "ostatnieHaslo"}) ci.classVar(name) = Value(std::string());
        })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { ci.runInitClass(); }, Vis::Hidden)
        .classMethod("inicjalizacja", [](const ClassInfo&, Args&) { return P::inicjalizacja(); })
        .classMethod("deinicjalizacja", [](const ClassInfo&, Args&) { return P::deinicjalizacja(); })
        .classMethod("wylaczHaslo", [](const ClassInfo&, Args&) { return P::wylaczHaslo(); })
        .method("init", [](P& p, Args&) { return p.self(); });
}

}  // namespace kad
