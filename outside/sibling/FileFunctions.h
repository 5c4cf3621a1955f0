// The sibling library's file functions. Paths arrive in the system's form
// (backslashes, 1250 bytes) and reach the disk only through platform/text's
// path mapping. The writers never leave a half-done target behind, and the
// removers never leave the folder they were given.
#pragma once

#include <string>
#include <string_view>

namespace kad {

// A fresh base name inside this process's private 0700 folder; nothing exists
// under it yet (callers append ".xml" and create the file with O_EXCL).
std::string GetTempFileName();
// Copies through a temporary file beside the target and a rename, so a
// missing or unreadable source leaves an existing target untouched.
bool CopyFile(std::string_view source, std::string_view target);
std::string FileName(std::string_view path);
// The name part's extension in upper case, without the dot; "" when none.
std::string Extension(std::string_view path);
bool RemoveReadOnlyFlag(std::string_view file);
std::string CurDirEx();
bool IsFtp(std::string_view folder);
std::string DirectoryName(std::string_view folder);
// Recursive removal that follows no symlink and refuses "", a root, and the
// program folder or any folder holding it.
bool RemoveDirSafely(std::string_view folder);
bool PrepareFileForWriting(std::string_view path);
// Absolute, one separator, "." and ".." applied, letter case folded.
std::string NormalizeFileName(std::string_view name);

}  // namespace kad
