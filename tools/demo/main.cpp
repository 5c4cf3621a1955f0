// kadmoria-demo, the demo host's program: the main road over a generated register of
// contractors, then the network version's road, with a PNG of each step in a
// folder it prints at the end. `--droga 1` or `--droga 2` walks one of them.
// With --show the last road walked is on the live display and leaves the main
// window open. `--drugie-stanowisko TABLE NAME` is the other workstation the
// first road starts: it appends one contractor of that name to the table and
// ends; `--drugie-stanowisko-sieciowe ROOT SECTION PNG` is the second road's,
// which tries the record section of that name and is refused it.
// The temporary folder goes at every end: the last window closed, the login
// window's "Anuluj", Ctrl+C or a kill; a folder left by a run that could not
// clean up (killed with SIGKILL) goes at the next run.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/ToolkitLeaks.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Registrations.h"
#include "platform/text/CodePage.h"
#include "tools/demo/Droga.h"
#include "tools/demo/DrogaSieciowa.h"

namespace {

namespace fs = std::filesystem;
using namespace kad;

std::string utf8(const std::string& cp852) { return convert(cp852, CodePage::Cp852, CodePage::Utf8); }

const char* const kUzycie =
    "użycie: kadmoria-demo [--show] [--droga 1|2] [--obrazy FOLDER]\n"
    "  --show          ostatnia droga na ekranie; potem logujesz się sam i pracujesz w rejestrze\n"
    "  --droga 1|2     tylko droga główna (1) albo sieciowa (2)\n"
    "  --obrazy FOLDER folder obrazów kroków (domyślnie tymczasowy, podany na końcu)\n"
    "  --help          ta pomoc\n";

int usage(const std::string& what) {
    std::cerr << "kadmoria-demo: " << what << "\n" << kUzycie;
    return 2;
}

const char* const kPrefiks = "kadmoria-demo-";

// The folders of earlier runs whose process is gone (a run ended by SIGKILL
// has no chance to remove its own).
void usunPozostawione() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(kPrefiks, 0) != 0) continue;
        const std::string pid = name.substr(std::char_traits<char>::length(kPrefiks));
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (fs::exists(fs::path("/proc") / pid, ec)) continue;
        std::error_code ignored;
        fs::remove_all(e.path(), ignored);
    }
}

// Ctrl+C, a kill and a closed terminal end the demo without the host's
// close-down. The handler only writes the signal's number to a pipe (all a
// handler may safely do); a thread of its own reads it, removes the folder
// and ends the process. A signal the demo was started with ignored (Ctrl+C
// for a job a shell started in the background) stays ignored.
int sygnaly[2] = {-1, -1};

extern "C" void naSygnal(int signal) {
    const unsigned char n = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(sygnaly[1], &n, 1);
}

void pilnujSygnalow(const fs::path& root) {
    if (::pipe2(sygnaly, O_CLOEXEC) != 0) return;
    std::thread([root] {
        unsigned char n = 0;
        while (::read(sygnaly[0], &n, 1) != 1) {
        }
        std::error_code ec;
        fs::remove_all(root, ec);
        std::cout << std::endl;
        std::_Exit(128 + n);
    }).detach();
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction on {};
        on.sa_handler = naSygnal;
        sigemptyset(&on.sa_mask);
        on.sa_flags = SA_RESTART;
        ::sigaction(s, &on, nullptr);
    }
}

int otherWorkstation(const std::string& table, const std::string& name) {
    if (auto e = guarded([&] {
            Droga::dopiszZInnegoStanowiska(fs::path(table), convert(name, CodePage::Utf8, CodePage::Cp852));
        })) {
        std::cerr << "kadmoria-demo: " << utf8(e->description) << "\n";
        return 1;
    }
    return 0;
}

int networkWorkstation(const std::string& root, const std::string& section, const std::string& png) {
    int code = 1;
    if (auto e = guarded([&] {
            code = DrogaSieciowa::drugieStanowisko(fs::path(root), convert(section, CodePage::Utf8, CodePage::Cp852),
                                                    fs::path(png));
        })) {
        std::cerr << "kadmoria-demo: " << utf8(e->description) << "\n";
        return 1;
    }
    return code;
}

int demo(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[0] == "--drugie-stanowisko") return otherWorkstation(args[1], args[2]);
    if (args.size() == 4 && args[0] == "--drugie-stanowisko-sieciowe") return networkWorkstation(args[1], args[2], args[3]);
    DrogaOpcje o;
    bool first = true, second = true, show = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << kUzycie;
            return 0;
        }
        if (args[i] == "--show") show = true;
        else if (args[i] == "--obrazy" && i + 1 < args.size()) o.obrazy = fs::absolute(args[++i]);
        else if (args[i] == "--obrazy") return usage("--obrazy wymaga folderu");
        else if (args[i] == "--droga" && i + 1 < args.size() && (args[i + 1] == "1" || args[i + 1] == "2")) {
            first = args[++i] == "1";
            second = !first;
        } else if (args[i] == "--droga") return usage("--droga wymaga numeru drogi: 1 albo 2");
        else return usage("nieznana opcja: " + args[i]);
    }
    std::error_code ec;
    usunPozostawione();
    const fs::path root = fs::temp_directory_path() / (kPrefiks + std::to_string(::getpid()));
    fs::remove_all(root, ec);
    fs::create_directories(root);
    pilnujSygnalow(root);
    // The login window's "Anuluj" (and its close box) quits the program from inside its loop.
    setQuitHandler([root](int code) {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        std::cout.flush();
        std::_Exit(code);
    });
    if (o.obrazy.empty()) o.obrazy = fs::temp_directory_path() / ("kadmoria-demo-obrazy-" + std::to_string(::getpid()));
    o.root = root;
    o.drugieStanowisko = fs::read_symlink("/proc/self/exe", ec).string();
    o.dziennik = [](const std::string& line) { std::cout << line << std::endl; };

    int status = 0;
    try {
        if (first) {
            o.naEkranie = show && !second;
            std::cout << "Kadmoria demo: rejestr " << o.rekordy << " kontrahentów pod " << root.string() << "\n";
            Droga::przejdz(o);
        }
        if (second) {
            DrogaSieciowaOpcje n;
            n.root = root / "siec";
            fs::create_directories(n.root);
            n.obrazy = first ? o.obrazy / "siec" : o.obrazy;
            n.drugieStanowisko = o.drugieStanowisko;
            n.naEkranie = show;
            n.dziennik = o.dziennik;
            std::cout << "Kadmoria demo, wersja sieciowa: " << n.rekordy << " kontrahentów pod " << n.root.string() << "\n";
            DrogaSieciowa::przejdz(n);
        }
    } catch (const Error& e) {
        std::cerr << "kadmoria-demo: " << utf8(e.description) << "\n";
        status = 1;
    } catch (const std::exception& e) {
        std::cerr << "kadmoria-demo: " << e.what() << "\n";
        status = 1;
    }
    fs::remove_all(root, ec);
    std::cout << "Obrazy kroków: " << o.obrazy.string() << "\n";
    return status;
}

}  // namespace

// In a sanitizer build the demo checks its leaks at exit as the tests do.
extern "C" const char* __lsan_default_suppressions() { return kad::kToolkitLeakSuppressions; }

int main(int argc, char** argv) {
    // A name registered twice would leave it to chance which one answers.
    if (auto e = guarded([] { Registrations::check(); })) {
        std::cerr << "kadmoria-demo: " << utf8(e->description) << "\n";
        return 1;
    }
    return demo(std::vector<std::string>(argv + 1, argv + argc));
}
