// Scalable<Base>: the template behind every scalable control class (the
// nineteen "...Scalable" wrappers). Positions and sizes handed in are logical
// units; the control converts them with its own factor on the way to the
// screen and back, remembers the logical values last given, and, when it
// scales, gets a font sized for its factor. A wrapper is one instantiation,
// declared with KAD_SCALABLE and registered with KAD_SCALABLE_REGISTER.
#pragma once

#include <type_traits>

#include "platform/gui/XbpDialog.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "scaling/DpiScale.h"
#include "scaling/RaportBledu.h"

namespace kad {

template <class T>
class ClassBuilder;

template <class Base>
class Scalable : public Base {
public:
    static ClassInfo& staticClass();
    SelfView kadView() override { return {&staticClass(), static_cast<void*>(this)}; }

    Scalable() = default;

    // Exported members.
    Value aTruePos;
    Value aTrueSize;
    double nScale = 1;

    bool IsScalable() const { return nScale != 1; }
    Value init(Args& a);
    Value create(Args& a) override;
    using Base::create;
    Value configure(Args& a) override;
    // By name: logical {x, y} and {w, h} arrays, NIL elements and all.
    Value setPos(const Value& pos, const Value& lPaint);
    Value setSize(const Value& size, const Value& lPaint);
    Value setPosAndSize(const Value& pos, const Value& size, const Value& lPaint);
    // From C++: logical units, typed as the platform's geometry, scaled the same way.
    bool setPos(Point pos, bool paint = XbpWindow::kRepaint) { return logical(setPos(pointValue(pos), Value(paint))); }
    bool setSize(Size size, bool paint = XbpWindow::kRepaint) { return logical(setSize(sizeValue(size), Value(paint))); }
    bool setPosAndSize(Point pos, Size size, bool paint = XbpWindow::kRepaint) {
        return logical(setPosAndSize(pointValue(pos), sizeValue(size), Value(paint)));
    }
    virtual Value currentPos() const { return DeScalePos(Base::currentPos()); }
    virtual Value currentSize() const { return DeScaleSize(Base::currentSize()); }
    Value drawingAreaCurrentSize();
    Value drawingAreaCurrentPos();
    Value setParentCurrentSize();
    void setScale(const Value& factor) { DpiScale::SetScaleRecursive(Value(this->self()), Value(factor)); }
    Value realSize() const { return Base::currentSize(); }
    Value realPos() const { return Base::currentPos(); }

    // The member table every wrapper registers (ScalableRegistration.h).
    static void describe(ClassBuilder<Scalable>& c);

protected:
    // A dialog's own position is a place on the desktop and is never converted.
    static constexpr bool kDialog = std::is_base_of_v<XbpDialog, Base>;
    // A base that is itself a wrapper takes logical values by name and scales
    // them once more (the toolbar's wrapper over a scalable static).
    static constexpr bool kNested = requires(Base& b) { b.aTruePos; b.aTrueSize; b.nScale; };

    virtual Value ScalePos(const Value& pos) const { return kDialog ? pos : DpiScale::Scale(pos, Value(nScale)); }
    virtual Value ScaleSize(const Value& size) const { return DpiScale::Scale(size, Value(nScale)); }
    virtual Value DeScalePos(const Value& pos) const { return kDialog ? pos : DpiScale::Descale(pos, Value(nScale)); }
    virtual Value DeScaleSize(const Value& size) const { return DpiScale::Descale(size, Value(nScale)); }

private:
    static bool logical(const Value& done) { return done.toLogical(false); }
    static bool scales(const Value& parent) {
        if (!DpiScale::useSystemSettings()) return true;
        return DpiScale::nScale() != 1 && (DpiScale::IsScalable(parent) || kDialog);
    }
    Value drawingAreaOf() {
        const Value me(this->self());
        return IsMemberVar(me, "drawingArea") ? get(me, "drawingArea") : Value();
    }
};

template <class Base>
Value Scalable<Base>::init(Args& a) {
    Args args(a);
    if (args.size() < 6) args.resize(6);
    aTruePos = args[2];
    aTrueSize = args[3];
    Value font;
    if (scales(args[0])) {
        nScale = DpiScale::nScale();
        if (auto e = guarded([&] { DpiScale::makeFont(nScale, font); })) raportujBlad(*e);
        args[3] = ScaleSize(args[3]);
        args[2] = ScalePos(args[2]);
    } else {
        nScale = 1;
    }
    Base::init(args);
    const Value me(this->self());
    if (font.isObject()) send(me, "setFont", font);
    const Value& parent = args[0];
    if (parent.isObject() && (kDialog || get(parent, "clipChildren").toLogical(false))) {
        set(me, "clipSiblings", Value(true));
        set(me, "clipChildren", Value(true));
    }
    return {};
}

template <class Base>
Value Scalable<Base>::create(Args& a) {
    Args args(a);
    if (args.size() < 6) args.resize(6);
    args[3] = ScaleSize(args[3]);
    args[2] = ScalePos(args[2]);
    Value result = Base::create(args);
    if (aTrueSize.isEmpty()) aTrueSize = currentSize();
    return result;
}

template <class Base>
Value Scalable<Base>::configure(Args& a) {
    Args args(a);
    if (args.size() < 6) args.resize(6);
    args[3] = ScaleSize(args[3]);
    args[2] = ScalePos(args[2]);
    Value result = Base::configure(args);
    if (aTrueSize.isEmpty()) aTrueSize = currentSize();
    return result;
}

// Logical values come by name and stay as given; what reaches the part is
// whole screen pixels (a value that is no pair leaves that part where it is).
template <class Base>
Value Scalable<Base>::setPos(const Value& pos, const Value& lPaint) {
    aTruePos = pos;
    if constexpr (kNested) return Base::setPos(ScalePos(pos), lPaint);
    else return Value(Base::setPos(pointOf(ScalePos(pos), Base::pos()), lPaint.toLogical(XbpWindow::kRepaint)));
}

template <class Base>
Value Scalable<Base>::setSize(const Value& size, const Value& lPaint) {
    aTrueSize = size;
    if constexpr (kNested) return Base::setSize(ScaleSize(size), lPaint);
    else return Value(Base::setSize(sizeOf(ScaleSize(size), Base::size()), lPaint.toLogical(XbpWindow::kRepaint)));
}

template <class Base>
Value Scalable<Base>::setPosAndSize(const Value& pos, const Value& size, const Value& lPaint) {
    aTrueSize = size;
    aTruePos = pos;
    if constexpr (kNested) {
        return Base::setPosAndSize(ScalePos(pos), ScaleSize(size), lPaint);
    } else {
        const Size screenSize = sizeOf(ScaleSize(size), Base::size());
        return Value(Base::setPosAndSize(pointOf(ScalePos(pos), Base::pos()), screenSize,
                                         lPaint.toLogical(XbpWindow::kRepaint)));
    }
}

template <class Base>
Value Scalable<Base>::drawingAreaCurrentSize() {
    const Value area = drawingAreaOf();
    return area.isObject() ? DeScaleSize(send(area, "currentSize")) : Value();
}

// The size conversion on purpose: the area's offset inside a dialog's frame is
// divided by the factor, although the dialog's own position is not.
template <class Base>
Value Scalable<Base>::drawingAreaCurrentPos() {
    const Value area = drawingAreaOf();
    return area.isObject() ? DeScaleSize(send(area, "currentPos")) : Value();
}

template <class Base>
Value Scalable<Base>::setParentCurrentSize() {
    const Value parent = send(Value(this->self()), "setParent");
    if (!parent.isObject()) return {};
    // A dialog's drawing area reports screen pixels; a scalable parent already logical ones.
    if (isDerivedFrom(parent, Value("XbpIWindow"))) return DeScaleSize(send(parent, "currentSize"));
    return send(parent, "currentSize");
}

}  // namespace kad

// Declares the wrapper `Name` over `Base`: KAD_SCALABLE(XbpStatic, XbpStaticScalable).
#define KAD_SCALABLE(Base, Name)              \
    namespace kad {                           \
    using Name = Scalable<Base>;              \
    template <>                               \
    ClassInfo& Scalable<Base>::staticClass(); \
    extern template class Scalable<Base>;     \
    }
