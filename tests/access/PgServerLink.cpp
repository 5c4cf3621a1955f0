// The sibling tests' private PostgreSQL cluster, compiled into this test
// program too, so the cross-process SQL row lock runs on a real server.
#include "tests/sibling/PgServer.cpp"
