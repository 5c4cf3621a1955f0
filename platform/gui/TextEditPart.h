// What the edit controls have in common over a TextEditModel: the data and
// selection methods, the clipboard methods, undo, `editable` and `changed`.
// Not a class of its own by name: XbpSLE and XbpMLE each register these
// members through describeTextEdit, so neither is "derived from" the other.
#pragma once

#include "platform/gui/TextEditModel.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

class TextEditPart : public XbpWindow {
public:
    Value setData(const Value& text);
    Value getData() const;
    Value editBuffer() const { return getData(); }
    Value queryMarked() const;
    Value setMarked(const Value& marks);
    bool undo();
    long cutMarked();
    long copyMarked();
    long pasteMarked();
    long deleteMarked();
    Value clear();

    bool editable = true;
    bool changed = false;

    bool takesFocusOnClick() const override { return true; }
    const TextEditModel& model() const { return model_; }
    // A key applied to the text as if typed here (a combo box types into its entry part).
    bool editKey(int64_t key) { return applyEditKey(key); }

protected:
    TextEditPart() { tabStop = true; }
    void onConfigure() override;
    Value defaultColorBG() const override;
    // The model with the control's limit and masking in force.
    virtual TextEditModel& edit() { return model_; }
    // After an edit: `changed` when the text changed, and a repaint.
    void edited(bool textChanged);
    bool applyEditKey(int64_t key);

    TextEditModel model_;
};

template <class T>
void describeTextEdit(ClassBuilder<T>& c) {
    c.member("editable", &T::editable)
        .member("changed", &T::changed)
        .method("setData", &T::setData)
        .method("getData", &T::getData)
        .method("editBuffer", &T::editBuffer)
        .method("queryMarked", &T::queryMarked)
        .method("setMarked", &T::setMarked)
        .method("undo", &T::undo)
        .method("cutMarked", &T::cutMarked)
        .method("copyMarked", &T::copyMarked)
        .method("pasteMarked", &T::pasteMarked)
        .method("deleteMarked", &T::deleteMarked)
        .method("clear", &T::clear);
}

}  // namespace kad
