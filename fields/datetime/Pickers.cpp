// The pickers' button holds its field weakly: the field holds the button.
#include "fields/datetime/Pickers.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/Pomoc.h"

namespace kad::picker {

namespace {
constexpr double kGap = 5, kSide = 20;
// Pairs are read from index 1; anything that is not an array counts as 0.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }
}  // namespace

Value button(const Value& cls, const Value& parent, const Value& pos, const Value& size, int picture,
             const std::string& tip, const std::shared_ptr<Object>& field, void (*action)(Object&)) {
    // A field at x 100 and 200 wide gets its button at x 305, on the same y.
    const Value b = send(cls, "new", parent, pairOf(at(pos, 1) + at(size, 1) + kGap, at(pos, 2)),
                         pairOf(kSide, kSide), Value(picture));
    set(b, "tabStop", Value(false));
    std::weak_ptr<Object> weak = field;
    set(b, "activate", Value(makeBlock([weak, action](Args&) {
            // The locked pointer keeps the field alive until `action` returns, even if the action
            // drops the last other reference to it.
            if (const auto f = weak.lock()) action(*f);
            return Value();
        })));
    set(b, "helpLink", Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(Value(tip)))));
    return b;
}

void destroyButton(Value& button) {
    // A button with any other status is left alone and stays in the member. Once the member is
    // emptied, a second call does nothing.
    if (button.isObject() && send(button, "status").toNumber(0) == 1) {
        send(button, "destroy");
        button = Value();
    }
}

}  // namespace kad::picker
