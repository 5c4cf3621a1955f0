// posix_spawn with an argument vector. The child gets a clean signal mask,
// default SIGPIPE and none of our descriptors beyond 0-2 (an inherited file
// would keep our sharing locks alive). Its input comes through a socket, so a
// child that exits without reading ends our write with EPIPE, not a signal.
#include "platform/os/Process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <thread>

#include "platform/os/Files.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"

extern char** environ;

namespace kad {

namespace {

bool hasNul(const std::vector<std::string>& argv) {
    for (const auto& a : argv)
        if (a.find('\0') != std::string::npos) return true;
    return false;
}

void sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the child stopped reading: what it got is all it wanted
        sent += static_cast<std::size_t>(n);
    }
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The spawn's settings, released however the spawn ends.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;

    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
        sigset_t none, reset;
        sigemptyset(&none);
        sigemptyset(&reset);
        sigaddset(&reset, SIGPIPE);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &reset);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

int runOsProcess(std::vector<std::string> argv, bool wait, std::optional<std::string> stdinText) {
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/' || hasNul(argv)) return -1;
    SpawnSetup setup;
    int input[2] = {-1, -1};
    if (stdinText) {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) return -1;
        posix_spawn_file_actions_adddup2(&setup.actions, input[1], 0);
    } else {
        posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);

    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0].c_str(), &setup.actions, &setup.attr, cargv.data(), environ);
    if (input[1] >= 0) ::close(input[1]);
    if (rc != 0) {
        if (input[0] >= 0) ::close(input[0]);
        return -1;
    }
    auto finish = [pid, fd = input[0], text = std::move(stdinText)]() {
        if (fd >= 0) {
            sendAll(fd, *text);
            ::close(fd);
        }
        return waitFor(pid);
    };
    if (wait) return finish();
    // Somebody must reap the child (and feed it) when the caller does not wait.
    std::thread(std::move(finish)).detach();
    return 0;
}

int RunShell(std::vector<std::string> argv, bool wait, [[maybe_unused]] bool hidden,
             std::optional<std::string> stdinText) {
    if (argv.empty() || !isAbsolutePath(argv[0])) return -1;
    std::vector<std::string> os;
    os.reserve(argv.size());
    try {
        os.push_back(toOsPath(argv[0]).string());
    } catch (const PathError&) {
        return -1;
    }
    for (std::size_t i = 1; i < argv.size(); ++i) os.push_back(convert(argv[i], CodePage::Cp1250, CodePage::Utf8));
    return runOsProcess(std::move(os), wait, std::move(stdinText));
}

}  // namespace kad
