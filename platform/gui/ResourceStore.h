// Bitmaps and strings by (library file name, id), read as data only: a library
// such as "Emblara100.dll" or "Biblioteki\Grafika\Tabrelo.dll" stands for a
// folder of that name (without ".dll") below the program folder holding
// "<id>.png", "<id>.bmp", "<id>.gif" or "<id>.jpg"; the program's own
// resources live in "Resources". Nothing is ever loaded as code, and relative
// names resolve under KatalogProgramu (or the executable's folder), never the
// current folder. Tests register entries in memory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/gui/XbpBitmap.h"
#include "platform/text/AnsiPath.h"

namespace kad {

class ResourceStore {
public:
    static void addBitmap(const std::string& library, int id, Image img);
    static void addString(const std::string& library, int id, std::string text);
    static std::optional<Image> bitmap(const std::string& library, int id);
    static std::optional<std::string> string(const std::string& library, int id);

    // The OS path of a system path (code page 852); relative paths start at the
    // program folder. Empty for a path that leaves it through "..", or whose
    // root is not mapped.
    static std::filesystem::path resolve(const std::string& path852);
    // The same for a path as the runtime's file functions take it (1250).
    static std::filesystem::path resolve(const AnsiPath& path);
    static void clear();
};

}  // namespace kad
