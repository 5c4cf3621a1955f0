// OtwartePliki: the sibling library's register of open files. Its one message,
// `trace`, gives a line naming every table file the calling thread's work
// areas hold open, each with how many areas hold it, for the diagnostic
// report of tables left open.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class OtwartePliki : public virtual Object {
    KAD_CLASS(OtwartePliki)
public:
    OtwartePliki() = default;

    static std::string trace();
};

}  // namespace kad
