// Parametry, the command-line parameters of the host program: the host passes the
// command-line items, declares the parameters it knows (name, number of values,
// type) and asks for a value by name. Names are compared exactly.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class Parametry : public virtual Object {
    KAD_CLASS(Parametry)
public:
    struct Declared {
        std::string name;
        int values = 0;
        std::string type;
    };

    Parametry() = default;

    void init(const Value& items);
    void znanyParametr(const std::string& name, int values, const std::string& type);
    Value wartosc(const std::string& name) const;

    // Hidden to the system (registered so).
    std::vector<Declared> aDostepneParametry;
    std::vector<Value> aParametry;

private:
    Value valueOf(const Declared& d, const std::string& item) const;
    Value fallback(const std::string& name) const;
};

}  // namespace kad
