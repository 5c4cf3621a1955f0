// KAD_GUI_FUNCTION defines and registers a by-name function of the GUI layer
// like KAD_FUNCTION; a call by name enters the model, so the body runs under
// the model lock.
#pragma once

#include "platform/gui/GuiLock.h"
#include "platform/runtime/Functions.h"

#define KAD_GUI_FUNCTION(name)                                                       \
    static ::kad::Value KAD_FUNCTION_CAT(kadGuiFn_, name)(::kad::Args & a);          \
    KAD_FUNCTION(name) {                                                             \
        ::kad::GuiGuard entry;                                                       \
        return KAD_FUNCTION_CAT(kadGuiFn_, name)(a);                                 \
    }                                                                                \
    static ::kad::Value KAD_FUNCTION_CAT(kadGuiFn_, name)([[maybe_unused]] ::kad::Args & a)
