#pragma once

#include <cstdint>
#include <string>

#include "cutscenes/CutscenesItem.h"

// The cutscene commands that move and zoom the camera, shake the map, fade the screen through the game
// scene's black-screen layer, change the time scale and show short-lived animations and layouts; the sound
// commands are in CutscenesSoundItems.h. Each class is named after the "Type" string that makes it.

// Ends at its first update, one frame after it started, without waiting for what it launched.
class CutscenesNextUpdateItem : public CutscenesItem {
public:
    void update() override { m_ended = true; }
};

// Switches the camera to the map's focus dummy and moves the dummy to the target over "Time" s: the tile under
// the dummy plus "TilePosition" when "Relative", else character "NpcId", else the hero with "MoveToHero", else
// "TilePosition". Ends when the dummy stops (at once when asynchronous). A named character that is not on the
// map skips the move, with one log line.
class CutscenesMoveFocus final : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;
    void update() override;

private:
    float m_time = 0;
    int m_npcId = 0;
    bool m_moveToHero = false;
    bool m_relative = false;
    ox::Vec2 m_tile;
};

// Zooms the map layer to "Ratio" over "Time" s, replacing a zoom still under way.
class CutscenesScaleWorld final : public CutscenesNextUpdateItem {
public:
    static constexpr int kZoomActionTag = 12219840;

    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    float m_time = 0.3f;
    float m_ratio = 1.0f;
};

class CutscenesScreenShake final : public CutscenesNextUpdateItem {
public:
    void start() override;
};

// The three black-screen kinds: each notes the uptime at its first update (not at start) and ends at the
// first update strictly more than "Time" s later. The fades they start follow the time scale; the wait does
// not.
class CutscenesBlackScreenItem : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void update() override;

    int64_t getTimeMillis() const { return m_timeMillis; }

protected:
    explicit CutscenesBlackScreenItem(int64_t defaultMillis) : m_timeMillis(defaultMillis) {}
    float seconds() const { return static_cast<float>(m_timeMillis) / 1000.0f; }
    // Stops the fade of the background.
    static void stopFade();

    int64_t m_timeMillis;
    int64_t m_firstUpdateMillis = -1;
};

// Black at once, with "Text" shown on it.
class CutscenesBeginBlackScreen final : public CutscenesBlackScreenItem {
public:
    CutscenesBeginBlackScreen() : CutscenesBlackScreenItem(500) {}
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    std::string m_text;
};

// From black to clear over "Time" s; the layer stays shown with a clear background.
class CutscenesEndBlackScreen final : public CutscenesBlackScreenItem {
public:
    CutscenesEndBlackScreen() : CutscenesBlackScreenItem(0) {}
    void start() override;
    void forceEnd() override;
};

// From clear to black over "Time" s, without text.
class CutscenesBeginFlashScreen final : public CutscenesBlackScreenItem {
public:
    CutscenesBeginFlashScreen() : CutscenesBlackScreenItem(500) {}
    void start() override;
    void forceEnd() override;
};

// Sets the scheduler's time scale; the item that set it puts 1.0 back when it is deleted.
class CutscenesTimeScale final : public CutscenesItem {
public:
    ~CutscenesTimeScale() override;
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    float m_scale = 1.0f;
    bool m_changed = false;
};

// Plays an armature movement on the map's dynamic layer at a tile for "Time" s, sized by the map's role size
// ratio, mirrored with "FlipX".
class CutscenesArmatureEffect final : public CutscenesNextUpdateItem {
public:
    static constexpr int kZOrder = 10000;

    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    std::string m_armature;
    std::string m_animation;
    ox::Vec2 m_tile;
    float m_time = 0;
    bool m_flipX = false;
};

// Puts a layout over the running scene for "Time" s. A layout that cannot be read is skipped with one log
// line.
class CutscenesKivi final : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    std::string m_kivi;
    float m_time = 0;
};
