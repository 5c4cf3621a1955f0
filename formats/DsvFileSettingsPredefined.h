// DsvFileSettingsPredefined: the DSV settings record filled from the options
// (Opcje:DsvEncoding, DsvSeparator, DsvHasHeader, DsvForceQualifier) without
// asking the user; copied once, when the record is made.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class DsvFileSettingsPredefined : public virtual Object {
    KAD_CLASS(DsvFileSettingsPredefined)
public:
    DsvFileSettingsPredefined() = default;

    void init();
    // A new record, initialised.
    static std::shared_ptr<DsvFileSettingsPredefined> current();

    std::string encoding;
    std::string separator;
    bool hasHeader = true;
    bool forceQualifier = false;
};

// One of the four options, read by name from the public `Opcje`.
Value dsvOption(const char* name);

}  // namespace kad
