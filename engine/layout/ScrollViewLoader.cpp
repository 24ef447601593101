/*
 * Builds ScrollView nodes for a layout, applies the scrolling properties and tells where the
 * children go. A value is parsed and checked before the view is touched, so a bad one leaves the
 * earlier setting in place. Names not matched here fall through to LayerLoader.
 */
#include "layout/ScrollViewLoader.h"

#include <cstring>

#include "controls/ScrollView.h"
#include "layout/NodeReader.h"

namespace ox {

ScrollViewLoader* ScrollViewLoader::loader() {
    auto* l = new ScrollViewLoader();
    l->autorelease();
    return l;
}

Node* ScrollViewLoader::createNode(Node* parent, NodeReader* reader) {
    (void)parent;
    (void)reader;
    return ScrollView::create();
}

// Falls back to the layer's own choice when the node is not a scroll view or has no container.
Node* ScrollViewLoader::getChildContainer(Node* node) {
    auto* view = dynamic_cast<ScrollView*>(node);
    return view && view->getContainer() ? view->getContainer() : LayerLoader::getChildContainer(node);
}

PropertyResult ScrollViewLoader::parseProperty(Node* node, Node* parent, const char* name,
                                               const LayoutValue& value, NodeReader* reader) {
    auto* view = dynamic_cast<ScrollView*>(node);
    if (!view)
        return LayerLoader::parseProperty(node, parent, name, value, reader);
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };

    // "size" is the container's too: a scroll view's content size is its container's.
    if (is("viewSize") || is("containerSize")) {
        Size s;
        // Both sizes take percentages of the scroll view's parent: a container width of 200% under
        // a 300 wide parent is 600, whatever the view size. Negative sides are refused, zero is
        // accepted.
        if (!value.toSize(s, reader->getParentSize(parent)) || s.width < 0 || s.height < 0) {
            return PropertyResult::BadValue;
        }
        if (is("viewSize"))
            view->setViewSize(s);
        else
            view->setContentSize(s);
        return PropertyResult::Applied;
    }
    if (is("direction")) {
        // The match is exact and case-sensitive, so "Vertical" is a bad value.
        const std::string& d = value.getText();
        if (d == "horizontal")
            view->setDirection(ScrollViewDirection::Horizontal);
        else if (d == "vertical")
            view->setDirection(ScrollViewDirection::Vertical);
        else if (d == "both")
            view->setDirection(ScrollViewDirection::Both);
        else if (d == "none")
            view->setDirection(ScrollViewDirection::None);
        else
            return PropertyResult::BadValue;
        return PropertyResult::Applied;
    }
    if (is("bounceable")) {
        bool b = false;
        if (!value.toBool(b))
            return PropertyResult::BadValue;
        view->setBounceable(b);
        return PropertyResult::Applied;
    }
    if (is("contentOffset")) {
        Vec2 p;
        // No parent size is passed here, so the offset, unlike the sizes, cannot refer to the
        // parent.
        if (!value.toPoint(p))
            return PropertyResult::BadValue;
        view->setContentOffset(p);
        return PropertyResult::Applied;
    }
    return LayerLoader::parseProperty(node, parent, name, value, reader);
}

}  // namespace ox
