// The text writers: tab-separated text and an HTML page from what the browse
// shows, and CSV from the fields of the table under a table browse. Each
// builds the whole file in memory and writes it in one piece, so the file is
// not touched until the walk is done and a failed write leaves the old file.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/table/SelectedArea.h"
#include "formats/DsvFile.h"
#include "lists/EksportPrzegladarki.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CodePage.h"

namespace kad {

namespace {

// Compares identity, not content: both must be the very same object. If the published variable
// does not hold an object, the answer is false.
bool samePicture(const Value& v, const char* name) {
    const Value p = Publics::get(name);
    return p.isObject() && v.isObject() && v.asObject().get() == p.asObject().get();
}

// Text as the page shows it: a name holding markup ("<script>", say) would
// otherwise become part of the page the export opens in a browser.
std::string html(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Each source character is handled once, so the ampersand of an entity just added is not
    // escaped again.
    for (const char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

// A cell as the text and HTML writers give it; no alignment for a picture.
struct Cell {
    std::string text;
    const char* align = "left";
};

// Type 2 is handled as a picture, type 4 by the kind of the value, and other types go through
// Var2Char. A type 4 value that is not text, number, date or logical, such as nil, leaves the text
// empty.
Cell cellOf(const Value& v, int columnType) {
    Cell c;
    if (columnType == 2) {
        c.text = samePicture(v, "XbpBitmapYes") ? "Tak" : samePicture(v, "XbpBitmapNo") ? "Nie" : "<Obraz>";
        c.align = nullptr;
    } else if (columnType != 4) {
        c.text = Var2Char(v);
    } else if (v.isText()) {
        c.text = v.asText();
    } else if (v.isNumber()) {
        // The decimal point becomes a comma, so 12.5 is written as "12,5".
        for (const char ch : StrTrim(v)) c.text += ch == '.' ? ',' : ch;
        c.align = "right";
    } else if (v.isDate()) {
        const Date d = v.asDate();
        char buf[32];
        // An empty date has its own fixed text; year 2001, month 2, day 3 gives "2001-02-03".
        if (d.isEmpty())
            std::snprintf(buf, sizeof buf, "0000-00-00");
        else
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
        c.text = buf;
    } else if (v.isLogical()) {
        c.text = v.asLogical() ? "Tak" : "Nie";
    }
    return c;
}

// The browse's columns with their headings and types, read once.
struct Columns {
    // The three vectors run in parallel: one index means the same column in each, so every pass of
    // the loop must add to all of them.
    std::vector<Value> links;
    std::vector<int> types;
    std::vector<std::string> headings;

    explicit Columns(const Value& browse) {
        const int n = static_cast<int>(send(browse, "colCount").toNumber(0));
        const Value h = get(browse, "aNaglowek");
        // The browse counts its columns from 1 and the vectors from 0, so getColumn(1) lands in
        // links[0]. Without a heading array an empty heading is still added, to keep the lengths
        // equal.
        for (int i = 1; i <= n; ++i) {
            const Value col = send(browse, "getColumn", Value(i));
            links.push_back(get(col, "dataLink"));
            types.push_back(static_cast<int>(get(col, "type").toNumber(0)));
            headings.push_back(h.isArray() ? h.asArray()->get(i).toText() : std::string());
        }
    }
    std::size_t size() const { return links.size(); }
    // The data link is evaluated at the moment of the call and so gives the value of the row the
    // browse stands on. That is why one Columns object serves the whole walk.
    Cell cell(std::size_t i) const { return cellOf(Eval(links[i]), types[i]); }
};

// Calls f once for each row, with the browse standing on it. The end is tested before the first
// call, so an empty browse gives no rows, and the default of true stops the loop rather than
// letting it run on. The browse is left at the end; init() puts it back.
template <class F>
void eachRow(const Value& browse, F f) {
    send(browse, "skoczNaPoczatek");
    while (!send(browse, "koniec").toLogical(true)) {
        f();
        send(browse, "nastepnyWiersz");
    }
}

// True for an empty text as well as for one of spaces only.
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Fields left out of the CSV file: these exact names and whatever starts with two underscores.
bool bookkeeping(const std::string& name) {
    for (const char* n : {"ID", "FIRMA_ID", "WST_UZYTK", "WST_DATA", "ZMI_UZYTK", "ZMI_DATA"})
        if (name == n) return true;
    return StartsWith(name, "__");
}

}  // namespace

Value EksportPrzegladarki::plikTekstowyOddzielonyTabulacjami(Args& a) {
    const std::string file = arg(a, 0).toText();
    const Columns cols(oObj);
    std::string text;
    text.reserve(4096);
    for (std::size_t i = 0; i < cols.size(); ++i) {
        // The tab goes before each column but the first, so no line ends with a separator; the
        // rows below follow the same pattern.
        if (i) text += '\t';
        text += cols.headings[i];
    }
    text += "\r\n";
    eachRow(oObj, [&] {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (i) text += '\t';
            text += cols.cell(i).text;
        }
        text += "\r\n";
    });
    // Converted once, when the whole text is ready. zapisz() reports a failure itself, so its
    // result is not needed here.
    zapisz(file, ConvToAnsiCP(text));
    return {};
}

Value EksportPrzegladarki::stronaSieciWeb(Args& a) {
    const std::string file = arg(a, 0).toText();
    // Kept as the title when the browse's owner is not a dialog. The same title goes into the page
    // head and the heading above the table.
    std::string title = "Arkusz";
    if (const Value owner = send(oObj, "setOwner"); owner.isObject() && isDerivedFrom(owner, Value("XbpDialog")))
        title = get(owner, "title").toText();
    const Columns cols(oObj);
    std::string page;
    page.reserve(4096);
    auto line = [&](int blanks, const std::string& s) {
        page.append(static_cast<std::size_t>(blanks), ' ');
        page += s;
        page += "\r\n";
    };
    line(0, "<html>");
    line(2, "<head>");
    line(4, "<title>" + html(title) + "</title>");
    // This charset must agree with the ConvToAnsiCP call at the end; if only one of them were
    // changed, a browser would show wrong national letters.
    line(4, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">");
    line(2, "</head>");
    line(4, "<style>");
    for (const char* tag : {"th", "td"}) {
        // True only for "td", since the second letter of "th" is "h"; it puts an empty line
        // between the two style rules.
        if (tag[1] == 'd') line(0, "");
        line(6, tag);
        line(6, "{");
        line(10, "padding: 5px;");
        line(6, "}");
    }
    line(4, "</style>");
    line(2, "<body>");
    line(4, "<h1>" + html(title) + "</h1>");
    line(6, "<table align=\"center\" border=\"1\" cellPadding=\"-2\" cellSpacing=\"0\" bordercolor=\"black\">");
    line(8, "<thead>");
    line(10, "<tr>");
    for (const auto& h : cols.headings) line(12, "<th align=\"center\" bgcolor=\"#C0C0C0\">" + html(h) + "</th>");
    line(10, "</tr>");
    line(8, "</thead>");
    line(8, "<tbody>");
    eachRow(oObj, [&] {
        line(10, "<tr>");
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const Cell c = cols.cell(i);
            // A blank cell gets a non-breaking space so that it still has content. A picture cell
            // has no alignment and takes the last branch.
            if (blank(c.text))
                line(12, "<td>&nbsp;</td>");
            else if (c.align)
                line(12, std::string("<td align=\"") + c.align + "\">" + html(c.text) + "</td>");
            else
                line(12, "<td>" + html(c.text) + "</td>");
        }
        line(10, "</tr>");
    });
    line(6, "</tbody>");
    line(4, "</table>");
    line(2, "</body>");
    page += "</html>";
    zapisz(file, ConvToAnsiCP(page));
    return {};
}

Value EksportPrzegladarki::plikEksportuCSV(Args& a) {
    const std::string file = arg(a, 0).toText();
    const Value settings = send(ClassObject("DsvFileSettings"), "new");
    // Leaves before the work area is selected or the browse moved; false tells that the settings
    // were not accepted.
    if (!send(settings, "select").toLogical(false)) return Value(false);
    const std::string separator = get(settings, "separator").toText();
    const Value force = get(settings, "forceQualifier");

    // From here on areas::inUse() must mean the table under the browse: both the structure and,
    // row by row, the field values are read through it.
    areas::select(get(oObj, "Workspace"));
    struct Field {
        std::string name;
        Value type;
        // The field's place in the table, counted from 1. It cannot be worked out from the index
        // in `fields`, as skipped fields leave gaps: with ID, NAZWA, CENA the kept fields have
        // indexes 0 and 1 but positions 2 and 3.
        int pos;
    };
    std::vector<Field> fields;
    if (const Value st(areas::inUse().structure()); st.isArray())
        for (std::size_t i = 1; i <= st.asArray()->size(); ++i) {
            const Value f = st.asArray()->get(i);
            const std::string name = f.asArray()->get(1).toText();
            if (!bookkeeping(name)) fields.push_back({name, f.asArray()->get(2), static_cast<int>(i)});
        }

    std::string text;
    text.reserve(4096);
    if (get(settings, "hasHeader").toLogical(false)) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) text += separator;
            // The conditional is evaluated before the append, so the name goes in either with
            // quotes or without them. Names are quoted only when the settings force the qualifier.
            text += force.toLogical(false) ? "\"" + fields[i].name + "\"" : fields[i].name;
        }
        text += "\r\n";
    }
    eachRow(oObj, [&] {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) text += separator;
            // The raw field value is written, not the text the browse shows; the field type and
            // the qualifier setting go along for saveValue to format it.
            text += DsvFile::saveValue(areas::inUse().fieldGet(fields[i].pos), fields[i].type, force);
        }
        text += "\r\n";
    });
    // The text is handed over with the settings and without the ConvToAnsiCP step of the other two
    // writers. The failure message is shown from here, straight after the write, while FError()
    // still holds its code.
    if (!DsvFile::saveFile(file, text, settings)) zglos(file);
    return Value(true);
}

}  // namespace kad
