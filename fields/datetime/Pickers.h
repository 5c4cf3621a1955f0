// What the folder and file pickers share: the button beside the field and its
// removal with the field.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Value.h"

namespace kad {
class Object;
}

namespace kad::picker {

constexpr int kFolderPicture = 170, kFilePicture = 33;

// A button of `cls` 5 units right of the field at `pos` of `size`, out of the Tab
// order, with its help text; pressing it runs `action` on the field while it lives.
Value button(const Value& cls, const Value& parent, const Value& pos, const Value& size, int picture,
             const std::string& tip, const std::shared_ptr<Object>& field, void (*action)(Object&));
// Destroys a created button and empties the member.
void destroyButton(Value& button);

}  // namespace kad::picker
