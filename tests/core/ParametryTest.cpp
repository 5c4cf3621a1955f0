// Command-line parameters: the cases of the declared set (-rok N, -firma C,
// -cicho with no value, -pdf L), including a parameter reading the next declared
// name as its value, as the host has always seen it.
#include "CoreTestSupport.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"

namespace kad::coretest {
namespace {

Value parametry(std::vector<Value> items) {
    Value p = send(ClassObject("Parametry"), "new", Value(makeArray(std::move(items))));
    Value chained = send(p, "znanyParametr", "-rok", 1, "N");
    EXPECT_EQ(chained, p);
    send(send(send(p, "znanyParametr", "-firma", 1, "C"), "znanyParametr", "-cicho", 0), "znanyParametr", "-pdf", 1,
         "L");
    return p;
}

TEST(Parametry, TableOfCases) {
    struct Case {
        std::vector<Value> items;
        const char* asked;
        Value expected;
    };
    const Case cases[] = {
        {{"-rok", "2021"}, "-rok", Value(2021)},
        {{"-rok", "2021"}, "-firma", Value("")},
        {{"-rok", "2021"}, "-cicho", Value(false)},
        {{"-cicho"}, "-cicho", Value(true)},
        {{"-cicho"}, "-rok", Value(0)},
        {{"-pdf", "tak"}, "-pdf", Value(true)},
        {{"-pdf", "TAK"}, "-pdf", Value(false)},
        {{"-firma"}, "-firma", Value("")},
        {{"-firma", "-cicho"}, "-firma", Value("-cicho")},
        {{"-firma", "-cicho"}, "-cicho", Value(true)},
        {{"-Cicho"}, "-cicho", Value(false)},
        {{"-rok", " 20x"}, "-rok", Value(20)},
        {{"-cicho"}, "-nieznany", Value()},
        {{"-nieznany"}, "-nieznany", Value()},
        {{}, "-pdf", Value(false)},
    };
    for (const Case& k : cases) {
        Value got = send(parametry(k.items), "wartosc", k.asked);
        EXPECT_TRUE(exactEquals(got, k.expected)) << k.asked << " gave " << got.typeLetter();
    }
}

TEST(Parametry, ZeroValuesAlwaysMeansLogicalAndManyValuesAreOnlySkipped) {
    Value p = send(ClassObject("Parametry"), "new", Value(makeArray({"-okno", "10", "20", "-x", "5"})));
    send(p, "znanyParametr", "-okno", 2, "N");
    send(p, "znanyParametr", "-flaga", 0, "N");
    send(p, "znanyParametr", "-x", 1, "N");
    EXPECT_TRUE(send(p, "wartosc", "-okno").isNil());
    EXPECT_TRUE(exactEquals(send(p, "wartosc", "-flaga"), Value(false)));
    EXPECT_TRUE(exactEquals(send(p, "wartosc", "-x"), Value(5)));
}

TEST(Parametry, NoItemsAndDefaults) {
    Value p = send(ClassObject("Parametry"), "new");
    send(p, "znanyParametr", "/t", 1, "X");
    EXPECT_TRUE(exactEquals(send(p, "wartosc", "/t"), Value("")));
}

}  // namespace
}  // namespace kad::coretest
