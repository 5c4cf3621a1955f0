// Dropbox: where the local sync folder of Dropbox lies on this computer,
// found once when the object is made: the user's home drive and home path
// with "\Dropbox" after them, taken only when such a folder exists. An empty
// `userFolder` means the service's folder was not found.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class Dropbox : public virtual Object {
    KAD_CLASS(Dropbox)
public:
    Dropbox() = default;

    void init();

    Value userFolder;
};

}  // namespace kad
