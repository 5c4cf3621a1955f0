// kadmoria-demo, the demo host's program: the main road over a generated register of
// contractors, with a PNG of each step in a folder it prints at the end. With
// --show it walks the road on the live display and leaves the main window open.
// `--drugie-stanowisko TABLE NAME` is the other workstation the road starts:
// it appends one contractor of that name to the table and ends.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/runtime/Registrations.h"
#include "platform/text/CodePage.h"
#include "tools/demo/Droga.h"

namespace {

namespace fs = std::filesystem;
using namespace kad;

std::string utf8(const std::string& cp852) { return convert(cp852, CodePage::Cp852, CodePage::Utf8); }

int usage(const std::string& what) {
    std::cerr << "kadmoria-demo: " << what << "\nużycie: kadmoria-demo [--show] [--obrazy FOLDER]\n";
    return 2;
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

int demo(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[0] == "--drugie-stanowisko") return otherWorkstation(args[1], args[2]);
    DrogaOpcje o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--show") o.naEkranie = true;
        else if (args[i] == "--obrazy" && i + 1 < args.size()) o.obrazy = fs::absolute(args[++i]);
        else if (args[i] == "--obrazy") return usage("--obrazy wymaga folderu");
        else return usage("nieznana opcja: " + args[i]);
    }
    std::error_code ec;
    const fs::path root = fs::temp_directory_path() / ("kadmoria-demo-" + std::to_string(::getpid()));
    fs::remove_all(root, ec);
    fs::create_directories(root);
    if (o.obrazy.empty()) o.obrazy = fs::temp_directory_path() / ("kadmoria-demo-obrazy-" + std::to_string(::getpid()));
    o.root = root;
    o.drugieStanowisko = fs::read_symlink("/proc/self/exe", ec).string();
    o.dziennik = [](const std::string& line) { std::cout << line << std::endl; };

    std::cout << "Kadmoria demo: rejestr " << o.rekordy << " kontrahentów pod " << root.string() << "\n";
    int status = 0;
    try {
        Droga::przejdz(o);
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

int main(int argc, char** argv) {
    // A name registered twice would leave it to chance which one answers.
    if (auto e = guarded([] { Registrations::check(); })) {
        std::cerr << "kadmoria-demo: " << utf8(e->description) << "\n";
        return 1;
    }
    return demo(std::vector<std::string>(argv + 1, argv + argc));
}
