#pragma once

#include "base/Ref.h"
#include "controls/Control.h"

namespace ox {

class Node;

// Handlers a layout can name; control handlers are the controls' own `SEL_CONTROL`.
using SEL_CallFunc = void (Ref::*)();
using SEL_MenuHandler = void (Ref::*)(Ref* sender);
using SEL_CallFuncN = void (Ref::*)(Node* node);
// The resolver's name for a control handler; the same type as the controls' SEL_CONTROL.
using SEL_ControlHandler = SEL_CONTROL;

// Implemented by a document root (or the owner a layout is read for) to map the selector names of its layout
// to its handlers. `target` is the object the lookup is meant for; a class that is not the target answers
// null. Names are compared verbatim. A null answer leaves the control without a handler.
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;

    virtual SEL_MenuHandler onResolveMenuSelector(Ref* target, const char* selectorName) {
        (void)target;
        (void)selectorName;
        return nullptr;
    }
    // Timeline completion call-backs named in the layout; they receive the document root.
    virtual SEL_CallFuncN onResolveCallFunc(Ref* target, const char* selectorName) {
        (void)target;
        (void)selectorName;
        return nullptr;
    }
    virtual SEL_CONTROL onResolveControlSelector(Ref* target, const char* selectorName) = 0;
};

}  // namespace ox
