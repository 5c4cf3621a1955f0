// SendMailStanDokumentu: the mailing state of a document as the host keeps it
// with its documents, with the short text of its lists and the full text.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class SendMailStanDokumentu : public virtual Object {
    KAD_CLASS(SendMailStanDokumentu)
public:
    static std::string OpisDoTabeli(const Value& code);
    static std::string OpisDokladny(const Value& code);
};

}  // namespace kad
