// A SELECT statement taken apart into its top-level clauses, and the named
// tag markers (/*<NAME>*/ ... /*</NAME>*/) the system wraps around parts of a
// statement. Both look only at tokens, so a literal that holds a keyword or a
// marker is never split or cut.
#pragma once

#include <string>
#include <string_view>

namespace kad {

class SqlStatement {
public:
    // Splits "SELECT list FROM src [WHERE c] [GROUP BY g] [HAVING h] [ORDER BY o]";
    // a text without a top-level FROM keeps everything in `select`.
    static SqlStatement parse(std::string_view text);
    std::string text() const;

    std::string select;  // "SELECT ..." up to FROM, keyword included
    std::string from;    // the source, without the keyword
    std::string where;   // each clause without its keyword, trimmed
    std::string groupBy;
    std::string having;
    std::string orderBy;

    // The name of the first table after FROM (upper case), "" when it is not a plain name.
    std::string firstTable() const;

    static std::string beginTag(std::string_view name);
    static std::string endTag(std::string_view name);
    static bool isTag(std::string_view text, std::string_view name);
    // Both markers and what lies between them removed; unchanged when absent.
    static std::string removeTag(std::string_view text, std::string_view name);
    // The text after the closing marker; unchanged when absent.
    static std::string cutTag(std::string_view text, std::string_view name);
    // Every tag marker removed, their contents kept.
    static std::string stripMarkers(std::string_view text);
    // Drops a TOP n (and a tagged TOP part) after the first SELECT.
    static std::string withoutTop(std::string_view text);
    // A condition with a leading AND / OR dropped.
    static std::string withoutLeadingConnective(std::string_view condition);
};

std::string trimBlanks(std::string_view s);

}  // namespace kad
