// DsvFileSettingsPredefined: the four options copied in the order encoding,
// separator, hasHeader, forceQualifier. The options are read by message, so a
// host's own options object serves as well.
#include "formats/DsvFileSettingsPredefined.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"

namespace kad {

Value dsvOption(const char* name) { return get(Publics::get("Opcje"), name); }

void DsvFileSettingsPredefined::init() {
    encoding = dsvOption("DsvEncoding").toText();
    separator = dsvOption("DsvSeparator").toText();
    hasHeader = dsvOption("DsvHasHeader").toLogical(false);
    forceQualifier = dsvOption("DsvForceQualifier").toLogical(false);
}

std::shared_ptr<DsvFileSettingsPredefined> DsvFileSettingsPredefined::current() {
    auto record = std::make_shared<DsvFileSettingsPredefined>();
    record->init();
    return record;
}

KAD_REGISTER(DsvFileSettingsPredefined, "DsvFileSettingsPredefined") {
    using D = DsvFileSettingsPredefined;
    c.member("encoding", &D::encoding)
        .member("separator", &D::separator)
        .member("hasHeader", &D::hasHeader)
        .member("forceQualifier", &D::forceQualifier)
        .method("init", [](D& d, Args&) {
            d.init();
            return d.self();
        });
}

}  // namespace kad
