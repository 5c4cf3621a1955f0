// The program map and its refusal log, both process-wide and locked.
#include "platform/os/ProgramMap.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/text/CaseMap.h"

namespace kad {

namespace {

struct State {
    std::mutex lock;
    std::map<std::string, std::filesystem::path> programs;
    std::vector<std::string> refusals;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::string ProgramMap::keyOf(std::string_view name) {
    const auto cut = name.find_last_of("\\/");
    if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
    return Lower852(name);
}

void ProgramMap::set(std::string_view windowsName, std::filesystem::path program) {
    if (!program.is_absolute()) throw std::invalid_argument("a mapped program needs an absolute path");
    std::lock_guard lk(state().lock);
    state().programs[keyOf(windowsName)] = std::move(program);
}

void ProgramMap::remove(std::string_view windowsName) {
    std::lock_guard lk(state().lock);
    state().programs.erase(keyOf(windowsName));
}

void ProgramMap::clear() {
    std::lock_guard lk(state().lock);
    state().programs.clear();
}

std::optional<std::filesystem::path> ProgramMap::find(std::string_view windowsName) {
    std::lock_guard lk(state().lock);
    auto it = state().programs.find(keyOf(windowsName));
    if (it == state().programs.end()) return std::nullopt;
    return it->second;
}

void ProgramMap::recordRefusal(std::string request) {
    std::lock_guard lk(state().lock);
    state().refusals.push_back(std::move(request));
}

std::vector<std::string> ProgramMap::refusals() {
    std::lock_guard lk(state().lock);
    return state().refusals;
}

void ProgramMap::clearRefusals() {
    std::lock_guard lk(state().lock);
    state().refusals.clear();
}

}  // namespace kad
