// PulaZbiorow: the table pool of a thread. A shared DBF area that is closed
// while the pool has room stays open, parked (oczekujeWPuli), with its locks
// and clients dropped; the next OtworzZbior of the same table and mode takes
// it back (otwartyWPuli). The size nMax is one for the whole program.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class TablePool : public virtual Object {
    KAD_CLASS(TablePool)
public:
    static std::shared_ptr<TablePool> current();

    static double nMax();
    static void setNMax(double n);

    // Parks area n under the key when there is room; false otherwise.
    bool park(int n, const std::string& key);
    // The parked area for the key, now in use again, or 0.
    int reuse(const std::string& key);
    void forget(int n);
    void zamknijWszystkie();
    bool otwartyWPuli() const;
    bool oczekujeWPuli() const;

private:
    struct Entry {
        std::string key;
        bool parked = false;
    };
    std::map<int, Entry> entries_;
};

}  // namespace kad
