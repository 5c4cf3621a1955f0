// DataRef: the edit buffer between a part and its data link.
#include "platform/gui/DataRef.h"

#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

// GetData stores the buffer through a block link and ignores the block's answer, while SetData
// refills the buffer from the given value or, for NIL, from the link.
Value DataRef::GetData() {
    if (DataLink.isBlock()) Eval(DataLink, editBuffer_);
    return editBuffer_;
}

Value DataRef::SetData(const Value& value) {
    // NIL without a block link simply empties the buffer.
    editBuffer_ = value.isNil() && DataLink.isBlock() ? Eval(DataLink) : value;
    return editBuffer_;
}

Value DataRef::EditBuffer() { return editBuffer_; }

KAD_REGISTER(DataRef, "DataRef") {
    c.member("DataLink", &DataRef::DataLink)
        .method("GetData", &DataRef::GetData)
        .method("SetData", &DataRef::SetData)
        .method("EditBuffer", &DataRef::EditBuffer);
}

}  // namespace kad
