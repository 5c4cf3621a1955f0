// PolePrzegladarkiInner: the three keys that belong to the lookup go to the
// field that holds the editor (its parent); everything else is typing.
#include "lists/PolePrzegladarkiInner.h"

#include "platform/gui/Keys.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

Value PolePrzegladarkiInner::init(Args& a) {
    PoleTekstowe::init(a);
    return Value(self());
}

void PolePrzegladarkiInner::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    if (k == key::Up || k == key::Down || k == key::Enter) {
        const Value field = send(Value(self()), "setParent");
        if (field.isObject()) send(field, "Keyboard", key);
        return;
    }
    PoleTekstowe::keyboard(key, mp2);
}

KAD_REGISTER(PolePrzegladarkiInner, "PolePrzegladarkiInner") {
    c.parents<PoleTekstowe>()
        .method("init", &PolePrzegladarkiInner::init)
        .method("keyboard", &PolePrzegladarkiInner::keyboard);
}

}  // namespace kad
