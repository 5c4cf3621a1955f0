// Shared ground of the core services tests: a temporary folder mapped as drive
// C:, the folder variables the host would set, recorded messages, a fake clock,
// and the shared byte-level file helpers.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "outside/sibling/Messages.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace kad::coretest {

namespace fs = std::filesystem;

using testfiles::ansi;
using testfiles::FileSizeLimit;
using testfiles::readOs;
using testfiles::writeOs;

// Gives each core test a private drive C: and puts process-wide state back afterwards. SetUp maps
// the drive, catches messages and fixes the date format, and TearDown undoes these. A derived
// fixture that overrides either must call the base version: first in SetUp, last in TearDown.
inline std::string utf8(std::string_view oem) { return convert(oem, CodePage::Cp852, CodePage::Utf8); }

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        RootMap::process().map("C:", root_.path());
        // The hook captures this, so TearDown has to remove it before the fixture is destroyed.
        // Every message is answered with false.
        setMessageHook([this](MessageKind kind, const std::string& text) {
            messages.push_back({kind, text});
            return Value(false);
        });
        previousDateFormat_ = SetDateFormat("dd.mm.yyyy");
        Publics::set("KatalogProgramu", Value("C:\\Program"));
        Publics::set("KatalogKadmoria", Value("C:\\Kadmor\\"));
        Publics::set("KatalogKorzenia", Value("C:\\Dane\\"));
    }
    void TearDown() override {
        setMessageHook(nullptr);
        SetDateFormat(previousDateFormat_);
        // Only a test that called clock() has replaced the current clock, so only then is it
        // reset.
        if (clock_) setCurrentClock(nullptr);
        RootMap::process().unmap("C:");
    }

    // The OS path of a path below C:\ ("Kadmor\Ustawienia\Okna.ini").
    fs::path os(std::string_view rel) const { return root_ / toOsRelative(rel); }
    static std::string c(std::string_view rel) { return "C:\\" + std::string(rel); }

    // Installed on first use; a test that never calls this keeps the ordinary clock. Later calls
    // return the same object.
    FakeClock& clock() {
        if (!clock_) {
            clock_ = std::make_shared<FakeClock>();
            setCurrentClock(clock_);
        }
        return *clock_;
    }

    struct Message {
        MessageKind kind;
        std::string text;
    };
    // Kept in the order in which they were shown.
    std::vector<Message> messages;

private:
    static std::string toOsRelative(std::string_view rel) {
        std::string out(rel);
        for (char& ch : out)
            if (ch == '\\') ch = '/';
        return out;
    }

    test::TempFolder root_{"kad_core"};
    std::string previousDateFormat_;
    std::shared_ptr<FakeClock> clock_;
};

// Hundredths of a second since midnight: at(10, 1, 0, 1) is 36060 * 100 + 1 = 3606001.
inline int32_t at(int h, int m, int s, int cs = 0) { return ((h * 60 + m) * 60 + s) * 100 + cs; }

}  // namespace kad::coretest
