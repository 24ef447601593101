/*
 * Keeps the scene tree and what follows from a node's place in it: draw order, coordinates,
 * entering and leaving the running scene, and timed work. A parent holds one reference to each
 * child, taken in addChild and handed to the autorelease pool on removal. Life-cycle calls pass
 * from parent to children, and m_running decides whether an added child enters at once and whether
 * new selectors and actions start paused. Selectors and actions live in the director's scheduler
 * and action manager, with the node as their target.
 */
#include "scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "event/Touch.h"
#include "render/Renderer.h"

namespace ox {

namespace {
// Shared by all nodes and raised on both adding and reordering, so that siblings with equal
// z-order can be sorted by who came last.
unsigned int g_globalOrderOfArrival = 1;
long long g_visitedNodes = 0;
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createObject<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // A node dies only once nothing holds it: no parent, no running actions. Its selectors go with it.
    if (Director* d = Director::getInstanceIfExists())
        d->getScheduler()->unscheduleAllForTarget(this);
    // A child that something else still holds outlives this node, so its parent pointer is cleared
    // before the tree's reference is dropped.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
}

// --- tree

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_tag : kInvalidTag);
}

// A child that already has a parent is refused with a log line rather than moved, so it must be
// removed first; null and the node itself are ignored silently.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this)
        return;
    if (child->m_parent) {
        logError("Node::addChild: the child already has a parent");
        return;
    }
    child->retain();
    insertChild(child, zOrder);
    child->m_tag = tag;
    child->m_parent = this;
    child->m_orderOfArrival = g_globalOrderOfArrival++;
    // Parent, tag and arrival number are set by now, so the child's onEnter can use them. If this
    // node is not running, onEnter reaches the child later.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    m_reorderDirty = true;
    m_children.push_back(child);
    child->m_zOrder = z;
}

// The child must be in m_children, which removeChild checks through the parent pointer. Exit calls
// and clean-up come while the parent link still stands, so handlers can reach the parent. Without
// clean-up, selectors and actions stay registered but paused, and resume if the child enters
// again.
void Node::detachChild(Node* child, bool cleanup) {
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    // The tree's reference goes to the frame's pool, so a node removing itself from its own call-back lives
    // on until the frame ends.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on a copy because each removal erases from m_children. A child that a handler has
    // already taken out is skipped by removeChild's parent check.
    std::vector<Node*> children = m_children;
    for (Node* child : children)
        removeChild(child, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this)
        return;
    m_reorderDirty = true;
    // A fresh arrival number puts the child last among equals. With A and B at z 0 and arrivals 1
    // and 2, reordering A to 0 gives it 3, so it then draws after B.
    child->m_orderOfArrival = g_globalOrderOfArrival++;
    child->m_zOrder = zOrder;
}

void Node::setZOrder(int z) {
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_zOrder = z;
}

// Searches direct children in their stored order, which may not be sorted yet, and returns the
// first match. Asking for kInvalidTag finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->m_name == name)
            return child;
        if (Node* found = child->getChildByName(name))
            return found;
    }
    return nullptr;
}

// Sorting waits until the order is read, so a batch of additions costs one sort. Const getters
// trigger it, hence the mutable members.
void Node::sortChildrenIfNeeded() const {
    if (!m_reorderDirty)
        return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder)
            return a->m_zOrder < b->m_zOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return m_children;
}

// --- geometry

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

// The stored rotation is clockwise in degrees, so it is negated for the counter-clockwise matrix:
// at 90 the x axis maps to (0, -1), straight down. Position (100, 50), scale 2 and an anchor of
// (20, 10) points without rotation give tx = 100 - 40 = 60 and ty = 50 - 20 = 30.
AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchor = m_ignoreAnchor ? Vec2() : getAnchorPointInPoints();
    float rad = -degreesToRadians(m_rotation);
    float c = std::cos(rad), s = std::sin(rad);
    AffineTransform t;
    t.a = c * m_scaleX;
    t.b = s * m_scaleX;
    t.c = -s * m_scaleY;
    t.d = c * m_scaleY;
    // Position the anchor point at the node's position.
    t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// Stops at the first ancestor that does not cascade, so cascading nodes further up have no effect.
// Opacity 128 under a cascading parent at 128 gives 0.502 * 0.502 * 255 = 64.3, which rounds to
// 64.
uint8_t Node::getDisplayedOpacity() const {
    float o = m_opacity / 255.0f;
    for (const Node* p = m_parent; p; p = p->m_parent) {
        if (!p->m_cascadeOpacity)
            break;
        o *= p->m_opacity / 255.0f;
    }
    return static_cast<uint8_t>(o * 255.0f + 0.5f);
}

// --- life

void Node::onEnter() {
    // Set before the children enter, so a child that a handler adds to this node enters through
    // addChild. The loop walks a copy, which does not hold that child, so it does not enter twice.
    m_running = true;
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        child->onEnter();
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        child->onExitTransitionDidStart();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    m_running = false;
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> children = m_children;
    for (Node* child : children)
        child->cleanup();
}

// --- drawing

void Node::visit() {
    if (!m_visible)
        return;
    ++g_visitedNodes;
    Renderer& renderer = Renderer::current();
    renderer.enterNode(*this);
    // Sorted by z-order, so one index splits the list: children below 0 draw behind this node's
    // own content, the rest in front. With z-orders -1, 0 and 2 the order is -1, the node, 0, 2.
    const auto& children = getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->m_zOrder < 0; ++i)
        children[i]->visit();
    renderer.drawNode(this);
    draw();
    for (; i < children.size(); ++i)
        children[i]->visit();
    renderer.leaveNode();
}

long long Node::visitedNodeCount() {
    return g_visitedNodes;
}

// --- scheduling

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

void Node::update(float dt) {
    (void)dt;
}

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !m_running);
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

// Uses the raw bytes of the member pointer as the key, so schedule and unschedule agree on the
// same function. The length is passed explicitly because the bytes can include zeros.
std::string Node::keyForSelector(SEL_SCHEDULE selector) const {
    char buf[sizeof(SEL_SCHEDULE)];
    std::memcpy(buf, &selector, sizeof(selector));
    return std::string("sel:") + std::string(buf, sizeof(buf));
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    if (!selector)
        return;
    getScheduler()->schedule(
        this, keyForSelector(selector),
        [this, selector](float dt) { (static_cast<Ref*>(this)->*selector)(dt); }, interval, repeat, delay,
        !m_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    if (selector)
        getScheduler()->unschedule(this, keyForSelector(selector));
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned int repeat, float delay) {
    getScheduler()->schedule(this, key, std::move(callback), interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

unsigned int Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

std::string Node::getTypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into name and then freed. On
    // failure it returns null, the mangled name is used and free does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

}  // namespace ox
