// The module objects: the network flag shared through the class, and the archive
// publics that the core module object declares empty.
#include <gtest/gtest.h>

#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"

namespace kad {
namespace {

TEST(Modul, NetworkFlagIsFalseUntilTheHostSetsItAndSharedByAllReaders) {
    Value siec = ClassObject("Siec");
    EXPECT_TRUE(exactEquals(get(siec, "wersjaSieciowa"), Value(false)));
    EXPECT_TRUE(exactEquals(get(siec, "zezwalajNaPlikiTymczasowe"), Value(true)));
    set(siec, "wersjaSieciowa", Value(true));
    Value obj = send(siec, "new");
    EXPECT_TRUE(exactEquals(get(obj, "wersjaSieciowa"), Value(true)));
    EXPECT_TRUE(isDerivedFrom(obj, Value("Modul")));
    set(siec, "wersjaSieciowa", Value(false));
}

TEST(Modul, CoreModuleDeclaresTheArchivePublicsEmpty) {
    for (const char* name : {"oAddZip", "oAddUnZip", "o7Zip"}) Publics::release(name);
    Value kadmor = send(ClassObject("Kadmor"), "new");
    EXPECT_TRUE(isDerivedFrom(kadmor, Value("Modul")));
    for (const char* name : {"oAddZip", "oAddUnZip", "o7Zip"}) {
        EXPECT_TRUE(Publics::exists(name)) << name;
        EXPECT_TRUE(Publics::get(name).isNil()) << name;
    }
}

}  // namespace
}  // namespace kad
