// OneDrive: where the local OneDrive folder lies, as the user's registry
// names it ("UserFolder" under "SOFTWARE\Microsoft\OneDrive"), read once when
// the object is made. The folder is not checked: the registry's word is
// taken. An empty `userFolder` means no value was found.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class OneDrive : public virtual Object {
    KAD_CLASS(OneDrive)
public:
    OneDrive() = default;

    void init();

    Value userFolder;
};

}  // namespace kad
