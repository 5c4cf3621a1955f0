// DataRef: the data-link base of the parts that show a value they do not own
// (the browse grid and its columns). `DataLink` is a block that answers the
// value when evaluated without arguments and stores one when given it; the
// edit buffer holds the value between the two.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class DataRef : public virtual Object {
    KAD_CLASS(DataRef)
public:
    DataRef() = default;

    // Hands the edit buffer to the data link (when there is one) and answers it.
    virtual Value GetData();
    // Takes the value into the edit buffer; NIL reads it through the data link.
    virtual Value SetData(const Value& value = {});
    virtual Value EditBuffer();

    Value DataLink;

protected:
    Value editBuffer_;
};

}  // namespace kad
