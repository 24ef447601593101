#pragma once

#include "layout/LayoutValue.h"

namespace ox {

class Ref;
class Node;

// Implemented by a document root (or the owner a layout is read for) to take the nodes that the layout binds
// to its named members. `target` is the object the binding is meant for; a class that is not the target
// ignores the call. Names are compared verbatim.
class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;

    // Returns true when the name was handled; the reader logs a binding that nobody takes.
    virtual bool onAssignMember(Ref* target, const char* memberName, Node* node) = 0;

    // A <custom> property of a node that its loader did not take. The default takes none.
    virtual bool onAssignCustomProperty(Ref* target, const char* propertyName, const LayoutValue& value) {
        (void)target;
        (void)propertyName;
        (void)value;
        return false;
    }
};

}  // namespace ox
