// The XML spreadsheet writer: a workbook of one worksheet, a column per browse
// column, the heading row and a row per browse row, each cell typed by the
// kind of value its column gives, so that numbers and dates reach the
// spreadsheet as numbers and dates.
#include <cstdio>
#include <string>

#include "lists/EksportPrzegladarki.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "xml/XMLDocument.h"
#include "xml/XMLObject.h"

namespace kad {

namespace {

using Element = std::shared_ptr<XMLObject>;

Element element(const Element& parent, const char* name, std::initializer_list<std::pair<const char*, std::string>> at,
                Value text = Value("")) {
    Element e = XMLObject::make(parent, name, std::move(text));
    for (const auto& [n, v] : at) e->setAtribute(Value(n), Value(v));
    parent->addChild(Value(e));
    return e;
}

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
    const Value docValue = send(ClassObject("XMLDocument"), "new");
    auto doc = std::dynamic_pointer_cast<XMLDocument>(docValue.asObject());
    doc->header = Value("<?mso-application progid=\"Excel.Sheet\"?>");

    const Element root = doc->getRootElement();
    const Element book = XMLObject::make(root, "Workbook", Value(""));
    for (const auto& [n, v] : {std::pair{"xmlns", "urn:schemas-microsoft-com:office:spreadsheet"},
                               {"xmlns:o", "urn:schemas-microsoft-com:office:office"},
                               {"xmlns:x", "urn:schemas-microsoft-com:office:excel"},
                               {"xmlns:ss", "urn:schemas-microsoft-com:office:spreadsheet"},
                               {"xmlns:html", "http://www.w3.org/TR/REC-html40"}})
        book->setAtribute(Value(n), Value(v));

    const Element styles = element(book, "Styles", {});
    const Element normal = element(styles, "Style", {{"ss:ID", "Default"}, {"ss:Name", "Normal"}});
    element(normal, "Alignment", {{"ss:Vertical", "Bottom"}});
    element(normal, "Borders", {});
    element(normal, "Font", {{"x:CharSet", "238"}});
    element(normal, "Interior", {});
    element(normal, "NumberFormat", {});
    element(normal, "Protection", {});
    const Element date = element(styles, "Style", {{"ss:ID", "Zelvo-Date"}});
    element(date, "NumberFormat", {{"ss:Format", "Short Date"}});
    const Element heading = element(styles, "Style", {{"ss:ID", "Zelvo-Heading"}});
    const Element borders = element(heading, "Borders", {});
    element(borders, "Border", {{"ss:Position", "Bottom"}, {"ss:LineStyle", "Continuous"}, {"ss:Weight", "2"}});
    element(heading, "Interior", {{"ss:Color", "#C0C0C0"}, {"ss:Pattern", "Solid"}});
    element(heading, "Alignment", {{"ss:Vertical", "Center"}, {"ss:Horizontal", "Center"}, {"ss:WrapText", "1"}});

    const int columns = static_cast<int>(send(browse, "colCount").toNumber(0));
    const double rows = send(browse, "iloscWierszy").toNumber(0);
    const Element sheet = XMLObject::make(book, "Worksheet", Value(""));
    sheet->setAtribute(Value("ss:Name"), Value("Arkusz"));
    const Element table = XMLObject::make(sheet, "Table", Value(""));
    table->setAtribute(Value("ss:ExpandedColumnCount"), Value(whole(columns)));
    table->setAtribute(Value("ss:ExpandedRowCount"), Value(whole(rows + 1)));
    table->setAtribute(Value("x:FullColumns"), Value("1"));
    table->setAtribute(Value("x:FullRows"), Value("1"));

    const Value headings = get(browse, "aNaglowek");
    std::vector<Value> cols;
    std::vector<std::string> names;
    for (int i = 1; i <= columns; ++i) {
        cols.push_back(send(browse, "getColumn", Value(i)));
        names.push_back(headings.isArray() ? headings.asArray()->get(i).toText() : std::string());
        const Value size = send(cols.back(), "currentSize");
        element(table, "Column",
                {{"ss:Index", whole(i)}, {"ss:Width", whole(size.isArray() ? size.asArray()->get(1).toNumber(0) : 0)}});
    }
    const Element head = element(table, "Row", {});
    for (int i = 0; i < columns; ++i) {
        const Element cell = element(head, "Cell", {{"ss:StyleID", "Zelvo-Heading"}});
        element(cell, "Data", {{"ss:Type", "String"}}, Value(names[i]));
    }

    send(browse, "skoczNaPoczatek");
    while (!send(browse, "koniec").toLogical(true)) {
        const Element row = element(table, "Row", {});
        for (int i = 0; i < columns; ++i) {
            const Value v = Eval(get(cols[i], "dataLink"));
            const Cell c = cellOf(v, static_cast<int>(get(cols[i], "type").toNumber(0)), names[i]);
            const Element cell = XMLObject::make(row, "Cell", Value(""));
            if (!c.style.empty()) cell->setAtribute(Value("ss:StyleID"), Value(c.style));
            row->addChild(Value(cell));
            element(cell, "Data", {{"ss:Type", c.type}}, Value(c.text));
        }
        send(browse, "nastepnyWiersz");
    }
    sheet->addChild(Value(table));
    book->addChild(Value(sheet));
    root->addChild(Value(book));
    doc->save(Value(), Value(file));
    return {};
}

}  // namespace kad
