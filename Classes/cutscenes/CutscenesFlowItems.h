#pragma once

#include <limits>
#include <string>

#include "cutscenes/CutscenesItem.h"
#include "cutscenes/CutscenesScreenItems.h"
#include "kiv/KivGuideLayer.h"

class KivGuideLayer;

// The cutscene commands that steer the script itself (jumps, a wait that only a skip ends), hand control to
// other parts of the game (a battle, a map change, a comic), grant rewards, unlock features and open screens
// from inside a story scene. Each class is named after the "Type" string that makes it.

// "force" 1 jumps to "JumpToId" at once; any other value shows the hold-to-skip control, which jumps there when
// held. Ends at the next update; the control stays until it is used or the script ends.
class CutscenesJump final : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    int m_jumpToId = 0;
    bool m_force = false;
};

// Holds the script until a jump moves play past it or the script is cleared.
class CutscenesBeginning final : public CutscenesItem {};

// One named action ("ConfusionType") with up to two values; see the .cpp for the list. A conditional action
// whose condition holds jumps to the item labelled "Value2" (0 when empty). Ends at the next update.
class CutscenesConfusion final : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

    const std::string& getConfusionType() const { return m_type; }

private:
    int value1() const;
    int value2() const;
    void jumpToValue2() const;

    std::string m_type;
    std::string m_value1;
    std::string m_value2;
};

// The battle of the current map's monster team "MonsterTeamId"; ends when the battle scene is gone.
class CutscenesBattle final : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;
    void update() override;

private:
    int m_monsterTeamId = 0;
};

// To map "MapId" at spawn "SpawnId", without the loading screen when "IsDirectly"; MapId 0 is the home town at
// spawn 0, always with it. Ends when the world layer has finished the change.
class CutscenesChangeMap final : public CutscenesItem {
public:
    static constexpr unsigned kHomeTownMapId = 1000;

    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;
    void update() override;

private:
    int m_mapId = 0;
    int m_spawnId = 0;
    bool m_directly = true;
};

// The comic "comic_id"; ends once the comic has popped itself, ended or skipped.
class CutscenesComic final : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;
    void update() override;

private:
    int m_comicId = 0;
};

// The chapter banner with "Text1" and "Text2" on the game scene's custom layer.
class CutscenesChapterInfo final : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    std::string m_text1;
    std::string m_text2;
};

// The unlocked feature's icon "IconPath" grows in the middle of the window, then shrinks away to the bottom
// right, on the custom layer; ends when that layer holds nothing any more (any popup there included).
class CutscenesFunctionUnlocked final : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;
    void update() override;

private:
    std::string m_iconPath;
};

// A guide overlay of layout "Layout" over the running scene with the HUD shown; its button runs "Function"
// ("ShowGameUi", "HideGameUi", "EnterLevel") and ends the item. The overlay goes with the item.
class CutscenesGuide final : public CutscenesItem, public KivGuideLayerEvent {
public:
    static constexpr int kGuideZOrder = 100;

    ~CutscenesGuide() override;
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;
    void onGuideLayerFunction() override;

    KivGuideLayer* getGuideLayer() const { return m_guide; }

private:
    std::string m_layout;
    std::string m_function;
    KivGuideLayer* m_guide = nullptr;  // retained while the item lives
};

// "Text" in the game scene's toast.
class CutscenesShowTips final : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    std::string m_text;
};

// Shows or hides the HUD ("Show"). It reads no shared key, so it has no label and is never a jump target.
class CutscenesShowGameUi final : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    int getId() const override { return std::numeric_limits<int>::min(); }
    void start() override;

private:
    bool m_show = false;
};
