// Link labels: what a click on each kind of address hands the desktop's opener
// (only http and https, a bare host given "http://", everything else refused),
// mail addresses, blocks that run instead, and centring.
#include "composite/HyperLacze.h"
#include "platform/os/Launcher.h"
#include "platform/os/RecordingLauncher.h"
#include "tests/composite/CompositeFixture.h"

namespace kad {
namespace {

// Clicks link labels while a recording launcher stands in for the desktop's opener, so nothing is
// really started. Each click is judged by what was added to the launcher's list of started
// commands. Labels that run a block are judged by counters, with that list expected to stay empty.
class HyperLaczeTest : public CompositeTest {
protected:
    // Members with initialisers are built before the constructor body runs, so launcher_ is ready
    // to be installed here although it is declared further down.
    HyperLaczeTest() { previous_ = Launcher::install(launcher_); }
    // Without putting the previous launcher back, later tests in the same process would go on
    // using this fixture's recorder.
    ~HyperLaczeTest() override { Launcher::install(previous_); }

    std::shared_ptr<HyperLacze> label(const Value& text, const Value& type = {}) {
        return as<HyperLacze>(send(ClassObject("HyperLacze"), "new", area, pairOf(10, 10), text, type));
    }
    // What the opener got on a click of a label made with that text ("" when nothing started).
    std::string opened(const Value& text, const Value& type = {}) {
        // The record grows over the whole test, so a click is judged by the change in its length.
        // The address is the last argument of the newest command.
        const std::size_t before = launcher_->started().size();
        auto l = label(text, type);
        gui.click(l);
        const auto started = launcher_->started();
        l->destroy();
        if (started.size() == before) return "";
        EXPECT_EQ(started.size(), before + 1);
        return started.back().back();
    }

    std::shared_ptr<RecordingLauncher> launcher_ = std::make_shared<RecordingLauncher>();
    std::shared_ptr<Launcher> previous_;
};

TEST_F(HyperLaczeTest, OnlyWebAddressesReachTheOpener) {
    struct Case {
        const char* address;
        const char* opens;
    };
    const Case cases[] = {
        {"example.org", "http://example.org"},
        {"https://x.pl/a", "https://x.pl/a"},
        {"HTTP://X.PL", "HTTP://X.PL"},
        {"example.org:8080/a", "http://example.org:8080/a"},
        {"file:///etc/passwd", ""},
        {"C:\\Windows\\calc.exe#http://", ""},
        {"javascript:alert(1)", ""},
        {"\\\\host\\x.exe?http://", ""},
        {"/usr/bin/xterm?http://", ""},
        {"mailto:a@b.pl", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(opened(Value(c.address), Value(0)), c.opens) << c.address;
    for (const auto& argv : launcher_->started()) EXPECT_EQ(argv.size(), 2u) << "the address is one argument";
}

TEST_F(HyperLaczeTest, ACaptionWithAnAtSignMailsItsOneAddress) {
    auto l = label(Value("biuro@firma.pl"));
    EXPECT_EQ(get(Value(ObjectRef(l)), "caption").toText(), "biuro@firma.pl");
    l->destroy();
    EXPECT_EQ(opened(Value("biuro@firma.pl")), "mailto:biuro%40firma.pl");
    // Text after a question mark would add mail headers to the link, so the whole address is
    // refused and nothing starts.
    EXPECT_EQ(opened(Value("a@b.pl?attach=x")), "");
    // The caption decides the type, also for a separate address.
    EXPECT_EQ(opened(Value(makeArray({Value("Napisz: a@b.pl"), Value("a@b.pl")}))), "mailto:a%40b.pl");
}

TEST_F(HyperLaczeTest, BlocksRunInsteadOfAnyAddress) {
    int actions = 0, clicks = 0;
    auto withAction = label(Value(makeArray({Value("Pokaz"), block([&](Args&) { ++actions; })})));
    gui.click(withAction);
    EXPECT_EQ(actions, 1);

    auto link = label(Value("example.org"));
    set(Value(ObjectRef(link)), "lbClick", block([&](Args&) { ++clicks; }));
    gui.click(link);
    EXPECT_EQ(clicks, 1);
    // Sending the message by name must run the same block as a click.
    send(Value(ObjectRef(link)), "lbClick");
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(launcher_->started().empty());
}

TEST_F(HyperLaczeTest, CentringKeepsTheHeightAndCentresTheCaption) {
    auto l = label(Value("www.example.org"));
    // Measured before centring, so the later comparison does not depend on the font's height.
    const double height = at(l->currentSize(), 2);
    EXPECT_GT(height, 0);
    EXPECT_EQ(l->type, 1);
    send(Value(ObjectRef(l)), "centruj", Value(200));
    EXPECT_EQ(at(l->currentSize(), 1), 200);
    EXPECT_EQ(at(l->currentSize(), 2), height);
    EXPECT_EQ(l->options, 1);
    EXPECT_EQ(l->colorFG().toNumber(), 2) << "palette colour 2";
}

}  // namespace
}  // namespace kad
