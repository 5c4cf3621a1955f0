// Registration of the test table pool.
#include "OpcjeTestSupport.h"

namespace kad::coretest {

KAD_REGISTER(TestTablePool, "TestTablePool") { c.member("nMax", &TestTablePool::nMax); }

}  // namespace kad::coretest
