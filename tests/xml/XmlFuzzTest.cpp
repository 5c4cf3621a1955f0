// Random and truncated documents: load always ends, keeps a tree it can save,
// and never reads out of bounds (the sanitizer build checks that); documents
// nested as deep as they are long load, save and release without recursion.
#include <gtest/gtest.h>

#include <random>

#include "platform/runtime/Dispatch.h"
#include "xml/XMLDocument.h"
#include "xml/XMLObject.h"
#include "XmlTestSupport.h"

using namespace kad;

namespace {

// Checks the byte structure only: the lead byte gives the length n, and n - 1 continuation bytes
// must follow within the string. For C5 82, C5 >> 5 is 6, so n is 2, and 82 & C0 is 80. A stray
// continuation byte or the lead byte of a four-byte form gives n = 0 and fails.
bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Walks with its own stack instead of recursion, so depth costs heap memory only. Children are
// counted as they are pushed, which leaves the root itself out of the count.
long elementCount(const std::shared_ptr<XMLObject>& root) {
    long n = 0;
    std::vector<const XMLObject*> pending{root.get()};
    while (!pending.empty()) {
        const XMLObject* e = pending.back();
        pending.pop_back();
        const ArrayRef children = e->getChildList();
        for (const Value& v : children->items()) {
            ++n;
            pending.push_back(dynamic_cast<const XMLObject*>(v.asObject().get()));
        }
    }
    return n;
}

// The single bytes C5, E2, 80 and FF make broken sequences, or whole ones when the right
// neighbours are drawn. The encoding pieces may land anywhere in the text, not just in a
// declaration.
const char* const kPieces[] = {
    "<", ">", "/", "</", "/>", "<a>", "</a>", "<b x=\"1\">", "</b>", "<br>", "<c/>", "=", "\"", " ", "\r\n",
    "\t", "<!--", "-->", "-", "<![CDATA[", "]]>", "]", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "encoding=\"Windows-1250\"", "encoding=\"ISO-8859-2\"", "&amp;", "&lt;", "&quot;", "&#x105;", "&#261;",
    "&#", ";", "&", "text", "\xC5\x82", "\xE2\x80\x9E", "\xE2\x80\x9D", "\xC3\x94", "\xC3\x87", "\xC3\xB4",
    "\xC5", "\xE2", "\x80", "\xFF", "\xCC\x81", "e", "x:y", "@", "!",
};

std::string randomDocument(std::mt19937& rng) {
    // A length of 0 is allowed and gives the empty document. The mapping of these distributions is
    // left to the standard library, so one seed may give other documents on another platform.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1), length(0, 60);
    std::string text;
    for (std::size_t k = length(rng); k > 0; --k) text += kPieces[pick(rng)];
    return text;
}

void loadAndSave(const std::string& text, bool convert = true) {
    auto doc = std::make_shared<XMLDocument>();
    doc->setNoEndObjects(Value(makeArray({"br"})));
    doc->load(Value(), Value(text), Value(convert));
    // A failed ASSERT leaves this helper only; the calling loop goes on with the next document.
    ASSERT_TRUE(validUtf8(doc->save())) << testing::PrintToString(text);
    // This result is not UTF-8, so it is not checked; the save only has to finish.
    doc->save(Value(), Value(), Value("Windows-1250"));
    doc->destroy();
}

TEST(XmlFuzz, RandomDocumentsLoadAndSave) {
    std::mt19937 rng(42);
    // Every fifth document is loaded without conversion, and its default save must still be valid
    // UTF-8.
    for (int n = 0; n < 20000; ++n) loadAndSave(randomDocument(rng), n % 5 != 0);
}

TEST(XmlFuzz, RandomBytesLoadAndSave) {
    std::mt19937 rng(43);
    // The byte is drawn as int because the standard distribution is not defined for character
    // types.
    std::uniform_int_distribution<int> byte(0, 255), length(0, 200);
    for (int n = 0; n < 5000; ++n) {
        std::string text;
        for (int k = length(rng); k > 0; --k) text += static_cast<char>(byte(rng));
        loadAndSave(text);
    }
}

TEST(XmlFuzz, EveryTruncationOfADocumentKeepsAPrefixOfItsTree) {
    const std::string full =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- note --><r a=\"1\" b=\"„x”\"><c>gęś</c>"
        "<![CDATA[<raw & text>]]><d><e/><f g=\"&amp;\">v</f></d><h>\r\nend</h></r>";
    auto whole = std::make_shared<XMLDocument>();
    whole->load(Value(), Value(full));
    const long all = elementCount(whole->getRootElement());
    // Runs from the empty text to the whole document, so cuts also fall inside multi-byte
    // characters, tags, the comment and the CDATA section. A cut may lose some of the elements r,
    // c, d, e, f and h but must not add one.
    for (std::size_t n = 0; n <= full.size(); ++n) {
        auto doc = std::make_shared<XMLDocument>();
        doc->load(Value(), Value(full.substr(0, n)));
        EXPECT_LE(elementCount(doc->getRootElement()), all) << n;
        EXPECT_TRUE(validUtf8(doc->save())) << n;
    }
}

TEST(XmlFuzz, DeepNestingLoadsSavesAndReleases) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "<a>";
    auto doc = std::make_shared<XMLDocument>();
    doc->load(Value(), Value(text));
    const std::string saved = doc->save();
    // The declaration takes 38 characters and each element 7, "<a>" and "</a>": the save writes
    // the end tags that the input never had, with no line breaks.
    EXPECT_EQ(saved.size(), 38 + 100000u * 7);
    auto back = std::make_shared<XMLDocument>();
    back->load(Value(), Value(saved));
    EXPECT_EQ(back->save(), saved);
    // Two ways of release are tried on the deep tree: dropping the test's reference here, and an
    // explicit destroy below.
    doc = nullptr;
    back->destroy();
}

}  // namespace
