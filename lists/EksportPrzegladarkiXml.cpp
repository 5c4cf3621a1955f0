// The XML spreadsheet writer: a workbook of one worksheet, a column per browse
// column, the heading row and a row per browse row, each cell typed by the
// kind of value its column gives, so that numbers and dates reach the
// spreadsheet as numbers and dates. The file is written in one pass and
// replaced whole; the row count, known only after the walk, is put in last.
#include <cstdio>
#include <string>

#include "lists/EksportPrzegladarki.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "xml/XmlOutput.h"

namespace kad {

namespace {

// The workbook is written as it is built, in the XML library's own form
// (attributes in order, every element with an end tag, text and attribute
// values escaped, UTF-8), since the tree of a large browse would be many
// times the size of the file.
class Zapis {
public:
    explicit Zapis(std::string& out) : out_(out), o_(out, XmlOutput::formsNamed("UTF-8", false)) {}
    // Where the next piece goes in the output.
    std::size_t mark() {
        o_.flush();
        return out_.size();
    }
    void open(std::string_view name, std::initializer_list<std::pair<std::string_view, std::string_view>> at = {}) {
        o_.markup('<');
        o_.text(name);
        for (const auto& [n, v] : at) {
            o_.markup(' ');
            o_.text(n);
            o_.markup("=\"");
            o_.escaped(v, true);
            o_.markup('"');
        }
        o_.markup('>');
    }
    void close(std::string_view name) {
        o_.markup("</");
        o_.text(name);
        o_.markup('>');
    }
    void empty(std::string_view name, std::initializer_list<std::pair<std::string_view, std::string_view>> at = {}) {
        open(name, at);
        close(name);
    }
    void text(std::string_view t) { o_.escaped(t, false); }
    void markup(std::string_view m) { o_.markup(m); }
    void raw(std::string_view t) { o_.text(t); }

private:
    std::string& out_;
    XmlOutput o_;
};

bool samePicture(const Value& v, const char* name) {
    const Value p = Publics::get(name);
    return p.isObject() && v.isObject() && v.asObject().get() == p.asObject().get();
}

// A text that reads as a number but would lose what it holds as one stays a
// text: leading zeros of codes ("007", identity and document numbers) and
// digits past the fifteen a spreadsheet number keeps (account numbers).
bool keepsAsText(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    if (text[i] == '-' || text[i] == '+') ++i;
    if (i + 1 < text.size() && text[i] == '0' && text[i + 1] >= '0' && text[i + 1] <= '9') return true;
    int significant = 0;
    bool leading = true;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++significant;
    }
    return significant > 15;
}

struct Cell {
    std::string text, type = "String", style;
};

Cell cellOf(const Value& v, int columnType, const std::string& heading) {
    Cell c;
    if (columnType == 2) {
        c.text = samePicture(v, "XbpBitmapYes") ? "Tak" : samePicture(v, "XbpBitmapNo") ? "Nie" : "<Obraz>";
        return c;
    }
    if (columnType != 4) {
        c.text = std::to_string(columnType);
        return c;
    }
    if (v.isText()) {
        const std::string& t = v.asText();
        if (heading != "Indeks" && heading != "Nazwa" && IsValidNumber(t) && !keepsAsText(t)) {
            c.type = "Number";
            for (const char ch : t) c.text += ch == ',' ? '.' : ch;
        } else {
            c.text = t;
        }
    } else if (v.isNumber()) {
        c.text = StrTrim(v);
        c.type = "Number";
    } else if (v.isDate()) {
        const Date d = v.asDate();
        if (!d.isEmpty()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT00:00:00.000", d.year(), d.month(), d.day());
            c.text = buf;
            c.type = "DateTime";
            c.style = "Zelvo-Date";
        }
    } else if (v.isLogical()) {
        c.text = v.asLogical() ? "Tak" : "Nie";
    } else if (!v.isNil()) {
        c.text = Var2Char(v);
    }
    const auto from = c.text.find_first_not_of(' ');
    c.text = from == std::string::npos ? std::string() : c.text.substr(from, c.text.find_last_not_of(' ') - from + 1);
    return c;
}

std::string whole(double n) { return std::to_string(static_cast<long long>(n)); }

}  // namespace

Value EksportPrzegladarki::arkuszKalkulacyjnyXML(Args& a) {
    const std::string file = arg(a, 0).toText();
    const Value browse = oObj;
    const int columns = static_cast<int>(send(browse, "colCount").toNumber(0));
    const double rows = send(browse, "iloscWierszy").toNumber(0);
    const Value headings = get(browse, "aNaglowek");
    std::vector<Value> links, cols;
    std::vector<std::string> names;
    for (int i = 1; i <= columns; ++i) {
        cols.push_back(send(browse, "getColumn", Value(i)));
        links.push_back(get(cols.back(), "dataLink"));
        names.push_back(headings.isArray() ? headings.asArray()->get(i).toText() : std::string());
    }

    std::string out;
    std::size_t tableAt = 0;
    double written = 0;
    out.reserve(static_cast<std::size_t>(4096 + (rows + 1) * columns * 48));
    {
        Zapis x(out);
        x.markup("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        x.raw("<?mso-application progid=\"Excel.Sheet\"?>");
        x.open("Workbook", {{"xmlns", "urn:schemas-microsoft-com:office:spreadsheet"},
                            {"xmlns:o", "urn:schemas-microsoft-com:office:office"},
                            {"xmlns:x", "urn:schemas-microsoft-com:office:excel"},
                            {"xmlns:ss", "urn:schemas-microsoft-com:office:spreadsheet"},
                            {"xmlns:html", "http://www.w3.org/TR/REC-html40"}});
        x.open("Styles");
        x.open("Style", {{"ss:ID", "Default"}, {"ss:Name", "Normal"}});
        x.empty("Alignment", {{"ss:Vertical", "Bottom"}});
        x.empty("Borders");
        x.empty("Font", {{"x:CharSet", "238"}});
        x.empty("Interior");
        x.empty("NumberFormat");
        x.empty("Protection");
        x.close("Style");
        x.open("Style", {{"ss:ID", "Zelvo-Date"}});
        x.empty("NumberFormat", {{"ss:Format", "Short Date"}});
        x.close("Style");
        x.open("Style", {{"ss:ID", "Zelvo-Heading"}});
        x.open("Borders");
        x.empty("Border", {{"ss:Position", "Bottom"}, {"ss:LineStyle", "Continuous"}, {"ss:Weight", "2"}});
        x.close("Borders");
        x.empty("Interior", {{"ss:Color", "#C0C0C0"}, {"ss:Pattern", "Solid"}});
        x.empty("Alignment", {{"ss:Vertical", "Center"}, {"ss:Horizontal", "Center"}, {"ss:WrapText", "1"}});
        x.close("Style");
        x.close("Styles");
        x.open("Worksheet", {{"ss:Name", "Arkusz"}});
        // The Table tag, with the count of the rows written, goes in here once
        // the walk has counted them: a filter hides rows that the browse's row
        // count includes, and the spreadsheet takes the count as the table's.
        tableAt = x.mark();
        for (int i = 0; i < columns; ++i) {
            const Value size = send(cols[i], "currentSize");
            x.empty("Column", {{"ss:Index", whole(i + 1)},
                               {"ss:Width", whole(size.isArray() ? size.asArray()->get(1).toNumber(0) : 0)}});
        }
        x.open("Row");
        for (int i = 0; i < columns; ++i) {
            x.open("Cell", {{"ss:StyleID", "Zelvo-Heading"}});
            x.open("Data", {{"ss:Type", "String"}});
            x.text(names[i]);
            x.close("Data");
            x.close("Cell");
        }
        x.close("Row");

        send(browse, "skoczNaPoczatek");
        while (!send(browse, "koniec").toLogical(true)) {
            ++written;
            x.open("Row");
            for (int i = 0; i < columns; ++i) {
                const Cell c = cellOf(Eval(links[i]), static_cast<int>(get(cols[i], "type").toNumber(0)), names[i]);
                if (c.style.empty())
                    x.open("Cell");
                else
                    x.open("Cell", {{"ss:StyleID", c.style}});
                x.open("Data", {{"ss:Type", c.type}});
                x.text(c.text);
                x.close("Data");
                x.close("Cell");
            }
            x.close("Row");
            send(browse, "nastepnyWiersz");
        }
        x.close("Table");
        x.close("Worksheet");
        x.close("Workbook");
    }
    std::string table;
    {
        Zapis t(table);
        t.open("Table", {{"ss:ExpandedColumnCount", whole(columns)},
                         {"ss:ExpandedRowCount", whole(written + 1)},
                         {"x:FullColumns", "1"},
                         {"x:FullRows", "1"}});
    }
    out.insert(tableAt, table);
    zapisz(file, out);
    return {};
}

}  // namespace kad
