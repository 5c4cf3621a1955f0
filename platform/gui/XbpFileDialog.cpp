// File dialogs: the request to the hooks, the default extension and the
// current folder kept across the dialog.
#include "platform/gui/XbpFileDialog.h"

#include <filesystem>
#include <system_error>

#include "platform/gui/Desktop.h"
#include "platform/gui/UiHooks.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Puts the current folder back on leaving when asked to.
class FolderKeeper {
public:
    // The folder is read even when it won't be restored. If reading fails, restoring is switched
    // off, because saved_ would then hold no folder to go back to.
    explicit FolderKeeper(bool restore) : restore_(restore) {
        std::error_code ec;
        saved_ = std::filesystem::current_path(ec);
        if (ec) restore_ = false;
    }
    ~FolderKeeper() {
        // Runs on each way out of the scope that holds the keeper, a cancelled dialog included.
        // The error_code form keeps a folder that has since vanished from throwing out of a
        // destructor; the current folder then stays as it is.
        if (!restore_) return;
        std::error_code ec;
        std::filesystem::current_path(saved_, ec);
    }
    // A copy would put the folder back a second time, at whatever moment it happened to be
    // destroyed.
    FolderKeeper(const FolderKeeper&) = delete;
    FolderKeeper& operator=(const FolderKeeper&) = delete;

private:
    bool restore_;
    std::filesystem::path saved_;
};

// Reads an array of two-element arrays and takes elements 1 and 2 of each as text. Elements that
// are not arrays are skipped, and a value that is no array at all gives an empty list.
std::vector<std::pair<std::string, std::string>> filtersOf(const Value& v) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!v.isArray()) return out;
    for (const Value& pair : v.asArray()->items())
        if (pair.isArray()) out.emplace_back(pair.asArray()->get(1).toText(), pair.asArray()->get(2).toText());
    return out;
}

}  // namespace

std::shared_ptr<XbpPartHandler> XbpFileDialog::defaultParent() const { return Desktop::instance(); }

// Only the part after the last separator decides. With "txt" or ".txt", "docs.old/list" becomes
// "docs.old/list.txt", since the dot in the folder doesn't count, while "list.doc" stays. A name
// ending in a separator has no last part and is returned unchanged.
std::string XbpFileDialog::withExtension(const std::string& name, const std::string& extension) {
    if (extension.empty() || name.empty()) return name;
    const auto slash = name.find_last_of("\\/");
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    if (last.empty() || last.find('.') != std::string::npos) return name;
    return name + (extension.front() == '.' ? "" : ".") + extension;
}

std::optional<AnsiPath> XbpFileDialog::choose(bool save, const AnsiPath& defaultFile) {
    auto hooks = UiHooks::installed();
    if (!hooks) return std::nullopt;
    FileDialogRequest request{title.toText(), save, defaultFile, filtersOf(fileFilters)};
    // Must be built before the hook runs, so that it records the folder from before any browsing,
    // and must stay a named local so that it lives until the answer has been turned into the
    // result.
    FolderKeeper keeper(restoreDir);
    const auto answer = hooks->fileDialog(request);
    if (!answer) return std::nullopt;
    // The extension is the system's text (852); the name stays in 1250.
    return AnsiPath::fromAnsi(withExtension(answer->ansi(), AnsiPath::fromOem(defExtension.toText()).ansi()));
}

namespace {

// A cancelled dialog becomes an empty Value, which is the NIL that the by-name callers test for.
Value byName(const std::optional<AnsiPath>& chosen) { return chosen ? Value(chosen->ansi()) : Value(); }

}  // namespace

// Differs from saveAs only in the save flag handed to the hooks; both take the text as bytes
// already in the Windows code page.
Value XbpFileDialog::open(const Value& defaultFile) {
    return byName(choose(false, AnsiPath::fromAnsi(defaultFile.toText())));
}

Value XbpFileDialog::saveAs(const Value& defaultFile, const Value&) {
    return byName(choose(true, AnsiPath::fromAnsi(defaultFile.toText())));
}

KAD_REGISTER(XbpFileDialog, "XbpFileDialog") {
    c.parents<XbpPartHandler>()
        .member("title", &XbpFileDialog::title)
        .member("restoreDir", &XbpFileDialog::restoreDir)
        .member("defExtension", &XbpFileDialog::defExtension)
        .member("fileFilters", &XbpFileDialog::fileFilters)
        .member("validatePath", &XbpFileDialog::validatePath)
        .method("open", &XbpFileDialog::open)
        .method("saveAs", &XbpFileDialog::saveAs);
}

}  // namespace kad
