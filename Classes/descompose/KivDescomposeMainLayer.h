#pragma once

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

class KivDescomposePetLayer;
class KivDescomposePieceLayer;

// Told when the decomposition popup closes (a pet may have gone).
class KivDescomposePetLayerEvent {
public:
    virtual ~KivDescomposePetLayerEvent() = default;
    virtual void onKivDescomposePetLayerClose() = 0;
};

// The decomposition popup ("descompose_main.kivi"): pets and surplus card pieces into spirit stones, on two
// tabs, 0 the pieces and 1 the pets, each page made on its first showing and kept.
class KivDescomposeMainLayer final : public KivScreen<KivDescomposeMainLayer>, public KivTabControllerEvent {
public:
    static constexpr int kPieceTab = 0;
    static constexpr int kPetTab = 1;
    static constexpr const char* kIcon = "icon/tj_xicon_104_da.png";
    static constexpr float kIconScale = 0.7f;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // On the pieces tab, without a listener.
    static KivDescomposeMainLayer* layer();
    // On a tab, telling the listener (not owned, may be null) when it closes. Autoreleased; null when the
    // layout cannot be read. The caller adds it.
    static KivDescomposeMainLayer* layer(KivDescomposePetLayerEvent* listener, int tab);

    void initialize();
    void updateUi();
    void onTabSelected(int index) override;
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    int getTab() const { return m_tab; }
    KivDescomposePieceLayer* getPiecePage() const { return m_piecePage; }
    KivDescomposePetLayer* getPetPage() const { return m_petPage; }

    ~KivDescomposeMainLayer() override;

private:
    KivTabController* m_tabController = nullptr;
    ox::Sprite* m_iconLi = nullptr;
    ox::LabelTTF* m_liTalk = nullptr;

    int m_tab = kPieceTab;
    KivDescomposePetLayerEvent* m_listener = nullptr;
    KivDescomposePieceLayer* m_piecePage = nullptr;  // children
    KivDescomposePetLayer* m_petPage = nullptr;
};

class KivDescomposeMainLayerLoader final
    : public KivNodeLoader<KivDescomposeMainLayerLoader, KivDescomposeMainLayer> {};
