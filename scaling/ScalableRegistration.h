// The by-name description shared by every instantiation of Scalable<Base>, and
// KAD_SCALABLE_REGISTER, which gives one instantiation its own class
// description and name. Included only by the .cpp files that register wrappers.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "scaling/Scalable.h"

namespace kad {

template <class Base>
void Scalable<Base>::describe(ClassBuilder<Scalable>& c) {
    // The base is named as parent first, and the members below are added to what it offers. The
    // three setters are overloaded, once for Values and once for typed geometry, so a cast must
    // pick the by-name form; create goes through a lambda because the names brought in from Base
    // overload it as well. The conversion methods are virtual, and a call through a member pointer
    // still reaches an override in a derived class.
    c.template parents<Base>()
        .member("aTruePos", &Scalable::aTruePos)
        .member("aTrueSize", &Scalable::aTrueSize)
        .member("nScale", &Scalable::nScale)
        .method("ScalePos", &Scalable::ScalePos, Vis::Protected)
        .method("ScaleSize", &Scalable::ScaleSize, Vis::Protected)
        .method("DeScalePos", &Scalable::DeScalePos, Vis::Protected)
        .method("DeScaleSize", &Scalable::DeScaleSize, Vis::Protected)
        .method("IsScalable", &Scalable::IsScalable)
        .method("init", &Scalable::init)
        .method("create", [](Scalable& s, Args& a) { return s.create(a); })
        .method("configure", &Scalable::configure)
        .method("setPos", static_cast<Value (Scalable::*)(const Value&, const Value&)>(&Scalable::setPos))
        .method("currentPos", &Scalable::currentPos)
        .method("setSize", static_cast<Value (Scalable::*)(const Value&, const Value&)>(&Scalable::setSize))
        .method("currentSize", &Scalable::currentSize)
        .method("setPosAndSize",
                static_cast<Value (Scalable::*)(const Value&, const Value&, const Value&)>(&Scalable::setPosAndSize))
        .method("drawingAreaCurrentSize", &Scalable::drawingAreaCurrentSize)
        .method("drawingAreaCurrentPos", &Scalable::drawingAreaCurrentPos)
        .method("setParentCurrentSize", &Scalable::setParentCurrentSize)
        .method("setScale", &Scalable::setScale)
        .method("realSize", &Scalable::realSize)
        .method("realPos", &Scalable::realPos);
}

}  // namespace kad

// Registers the wrapper over `Base` under `name`, in a .cpp after KAD_SCALABLE:
// KAD_SCALABLE_REGISTER(XbpStatic, "XbpStaticScalable").
#define KAD_SCALABLE_REGISTER(Base, name)                                                                    \
    namespace kad {                                                                                          \
    template <>                                                                                              \
    ClassInfo& Scalable<Base>::staticClass() {                                                               \
        static ClassInfo* info = [] {                                                                        \
            auto* ci = new ClassInfo(name, factoryFor<Scalable<Base>>());                                    \
            ClassBuilder<Scalable<Base>> b(*ci);                                                             \
            Scalable<Base>::describe(b);                                                                     \
            ci->publish();                                                                                   \
            return ci;                                                                                       \
        }();                                                                                                 \
        return *info;                                                                                        \
    }                                                                                                        \
    template class Scalable<Base>;                                                                           \
    [[maybe_unused]] static const bool kadRegisteredScalable_##Base = (Scalable<Base>::staticClass(), true); \
    }
