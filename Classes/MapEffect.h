#pragma once

#include <string>

#include "scene/Node.h"

// A picture that moves across a tile layer of the map and wraps round at the layer's edges. The map object
// names the picture, but none is shown: the effect has no size of its own, so it wraps exactly at the edges.
class MapEffect final : public ox::Node {
public:
    // Starts its own per-frame update.
    static MapEffect* create(const std::string& picture);
    bool init(const std::string& picture);

    void setSpeedX(float speed) { m_speedX = speed; }
    void setSpeedY(float speed) { m_speedY = speed; }
    float getSpeedX() const { return m_speedX; }
    float getSpeedY() const { return m_speedY; }
    void setAttachLayer(int index) { m_attachIndex = index; }
    int getAttachLayer() const { return m_attachIndex; }
    // In tiles.
    void setAttachPos(const ox::Vec2& tile) { m_attachPos = tile; }
    const ox::Vec2& getAttachPos() const { return m_attachPos; }
    // The size in pixels it wraps in.
    void setMapSize(const ox::Size& size) { m_wrapSize = size; }
    const ox::Size& getMapSize() const { return m_wrapSize; }
    void setDirection(const std::string& direction) { m_direction = direction; }
    const std::string& getPicture() const { return m_picture; }

    // Moves by the speeds times dt; past an edge (plus the picture's size) it comes back at the other side
    // and the frame ends there.
    void update(float dt) override;

private:
    std::string m_picture;
    float m_speedX = 0;
    float m_speedY = 0;
    std::string m_direction;
    int m_attachIndex = 0;
    ox::Vec2 m_attachPos;
    ox::Size m_wrapSize;
};
