// Messages by name: send, member read and assignment, calls qualified with an
// ancestor, and the reflection the system uses (IsMemberVar, IsMethod,
// isDerivedFrom, classDescribe, ClassObject). Names are case-insensitive.
#pragma once

#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

class ClassInfo;

// Every by-name entry is checked against the sender (currentSender(), see
// CallStack.h): the class whose method is running. An entry the sender may not
// reach is as if it were not declared: a method is "Nieznany komunikat", a
// member "Nieznana zmienna obiektu"; a read-only member assigned from outside
// its class is "Zmienna tylko do odczytu". For a name several classes of the
// receiver's line declare, the most-derived declaration the sender may reach
// answers, whatever its kind (member, method, access/assign); only a plain
// method leaves reads and assignments to the data declared above it (a member
// holding a callback block under the name of a method a subclass overrides).

// obj:msg(args). A method runs; an access or assign method of that name runs with
// the send's arguments; a member answers its value; otherwise NoMethod, otherwise
// the "message not understood" error.
Value send(const Value& receiver, std::string_view msg, Args& args);
template <class... A>
Value send(const Value& receiver, std::string_view msg, A&&... a) {
    Args args{Value(std::forward<A>(a))...};
    return send(receiver, msg, args);
}

// send() with `sender`'s rights: how a class's C++ code (an event handler, a
// hook caller not itself reached by name) sends its own hidden or protected
// entries, or a hook a subclass overrides, by name:
//   sendFrom(ProstaPrzegladarka::staticClass(), self, "moveColumn", from, to);
Value sendFrom(const ClassInfo& sender, const Value& receiver, std::string_view msg, Args& args);
template <class... A>
Value sendFrom(const ClassInfo& sender, const Value& receiver, std::string_view msg, A&&... a) {
    Args args{Value(std::forward<A>(a))...};
    return sendFrom(sender, receiver, msg, args);
}

// obj:name as a read: the most-derived member, access method or class variable
// (an assign method alone gives NIL), else the method with no arguments, else
// getNoIVar(name), else an error.
Value get(const Value& receiver, std::string_view name);
// obj:name := v: the most-derived member (read-only ones refuse), assign method
// or class variable (an access method alone refuses), else setNoIVar(name, v),
// else an error.
void set(const Value& receiver, std::string_view name, const Value& v);

// obj:Ancestor:msg(args): msg as the ancestor (the receiver's class or one of
// its ancestors, by name) answers it, skipping what classes below it declare
// under that name: the by-name super-call of a class that overrides a method.
// The entry runs as it was registered, so a virtual C++ member reached through
// it still dispatches virtually; a C++ override calls Base::method() itself.
// A class that is not an ancestor raises "message not understood".
Value sendAs(const Value& receiver, std::string_view ancestor, std::string_view msg, Args& args);
template <class... A>
Value sendAs(const Value& receiver, std::string_view ancestor, std::string_view msg, A&&... a) {
    Args args{Value(std::forward<A>(a))...};
    return sendAs(receiver, ancestor, msg, args);
}

bool IsMemberVar(const Value& obj, std::string_view name);
bool IsMethod(const Value& obj, std::string_view name);
bool isDerivedFrom(const Value& obj, const Value& classOrName);
Value classDescribe(const Value& objOrClass, int what);
// The class object of a registered class, or NIL.
Value ClassObject(std::string_view name);
// The class a value is, or an object belongs to; null for non-objects.
const ClassInfo* classOf(const Value& v);

}  // namespace kad
