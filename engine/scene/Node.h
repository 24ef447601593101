#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "base/Ref.h"
#include "base/Types.h"

namespace ox {

class Action;
class Scheduler;
class ActionManager;
class Touch;

// Schedulable member functions of engine objects: `void T::tick(float dt)`.
using SEL_SCHEDULE = void (Ref::*)(float);
constexpr unsigned int kRepeatForever = UINT_MAX - 1;

// Scheduler priorities of per-frame updates: lower runs first.
constexpr int kPrioritySystem = INT_MIN;
// The action manager steps before every other update.
constexpr int kPrioritySystemActions = INT_MIN;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Removal leaves the tree at once; the node itself lives at least until the end of the frame, so a screen
    // can remove itself from its own handler.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves the child to a new z-order among its siblings.
    void reorderChild(Node* child, int zOrder);

    Node* getChildByTag(int tag) const;
    // Depth-first search of the whole subtree by name.
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order: by z-order, then by arrival.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    int getZOrder() const { return m_zOrder; }
    void setZOrder(int z);
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    Ref* getUserObject() const { return m_userObject.get(); }
    void setUserObject(Ref* object) { m_userObject = object; }

    // --- geometry
    virtual void setPosition(const Vec2& p) { m_position = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }

    virtual void setAnchorPoint(const Vec2& p) { m_anchorPoint = p; }
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their origin, not their anchor, at the position.
    void ignoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    virtual void setContentSize(const Size& s) { m_contentSize = s; }
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float s) {
        m_scaleX = s;
        m_scaleY = s;
    }
    // The x scale; meaningful when both are equal.
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float s) { m_scaleX = s; }
    virtual void setScaleY(float s) { m_scaleY = s; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float r) { m_rotation = r; }
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- colour and opacity (carried by every node; sprites and labels draw with them)
    virtual void setColor(const Color3B& c) { m_color = c; }
    const Color3B& getColor() const { return m_color; }
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getOpacity() const { return m_opacity; }
    // Opacity times the parents' when they cascade it.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool e) { m_cascadeOpacity = e; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

    // --- life in the running scene
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and selectors of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- drawing (headless: the render backend is told what would be drawn)
    virtual void visit();
    virtual void draw() {}
    // Called once a frame while the node is in the running scene and visible, for counting draws.
    static long long visitedNodeCount();

    // --- scheduling
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned int repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    template <typename T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned int repeat = kRepeatForever,
                  float delay = 0) {
        schedule(static_cast<SEL_SCHEDULE>(fn), interval, repeat, delay);
    }
    template <typename T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        scheduleOnce(static_cast<SEL_SCHEDULE>(fn), delay);
    }
    template <typename T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(static_cast<SEL_SCHEDULE>(fn));
    }
    // Lambda form, identified by a key.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned int repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    // Pauses or resumes this node's selectors and actions.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int getNumberOfRunningActions() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // The class name of the node, for logs and dumps ("KivMainScene", "ox::Sprite").
    std::string getTypeName() const;

protected:
    void insertChild(Node* child, int z);
    void sortChildrenIfNeeded() const;
    void detachChild(Node* child, bool cleanup);

    std::string keyForSelector(SEL_SCHEDULE selector) const;

private:
    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;  // retained
    mutable bool m_reorderDirty = false;
    unsigned int m_orderOfArrival = 0;
    int m_zOrder = 0;
    int m_tag = kInvalidTag;
    std::string m_name;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    bool m_ignoreAnchor = false;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;

    Color3B m_color;
    uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;

    bool m_running = false;
    std::vector<std::string> m_selectorKeys;
};

}  // namespace ox
