// The one guard around code the GUI runs on the system's behalf (callback slots,
// event handlers, menu actions): a runtime error goes to the default error sink
// and the loop goes on, while a stalled test script still ends the test.
#pragma once

#include <exception>

#include "platform/gui/UiHooks.h"
#include "platform/runtime/Error.h"

namespace kad {

template <class F>
void reportingErrors(F&& f) {
    try {
        f();
    } catch (const Stalled&) {
        throw;
    } catch (const Error& e) {
        reportToDefaultSink(e);
    } catch (const std::exception& e) {
        reportToDefaultSink(Error(e.what()));
    }
}

}  // namespace kad
