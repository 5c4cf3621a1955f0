// Shared ground of the data exchange format tests: a temporary folder mapped as
// drive C: (the program folder below it), a fresh options object as `Opcje`,
// the messages the library shows, and small helpers to write and read files and
// to turn the reader's arrays into plain vectors.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/OpcjeKadmoria.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"
#include "tests/support/TestFiles.h"

namespace kad::formatstest {

namespace fs = std::filesystem;
using testfiles::ansi;
using testfiles::readOs;
using testfiles::writeOs;

inline std::string utf8(std::string_view oem) { return convert(oem, CodePage::Cp852, CodePage::Utf8); }

using Rows = std::vector<std::vector<std::string>>;

inline std::vector<std::string> texts(const Value& array) {
    std::vector<std::string> out;
    for (const Value& v : array.asArray()->items()) out.push_back(v.toText("<not a text>"));
    return out;
}

inline Rows rows(const ArrayRef& data) {
    Rows out;
    for (const Value& row : data->items()) out.push_back(texts(row));
    return out;
}

class FormatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kad_formats_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        RootMap::process().map("C:", root_);
        Publics::set("KatalogProgramu", Value("C:\\Program"));
        Publics::set("NazwaProgramu", Value("Kadmoria"));
        Publics::set("Opcje", Value(std::make_shared<OpcjeKadmoria>()));
        setMessageHook([this](MessageKind kind, const std::string& text) {
            messages.push_back({kind, text});
            return Value(false);
        });
    }
    void TearDown() override {
        setMessageHook(nullptr);
        Publics::set("Opcje", Value());
        RootMap::process().unmap("C:");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Writes the bytes to a file below the temporary folder; answers its path.
    std::string file(const std::string& name, std::string_view bytes) const {
        writeOs(root_ / name, bytes);
        return (root_ / name).string();
    }
    fs::path path(const std::string& name) const { return root_ / name; }

    struct Message {
        MessageKind kind;
        std::string text;
    };
    std::vector<Message> messages;

private:
    fs::path root_;
};

}  // namespace kad::formatstest
