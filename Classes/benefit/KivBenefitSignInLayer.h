#pragma once

#include <array>

#include "benefit/BenefitSignIn.h"
#include "benefit/BenefitSignInEvent.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

class KivEquipmentCtrl;
class KivTipsCtrl;

// The weekly sign-in page ("benefit_sign_in.kivi"): one day node per weekday, Monday first, with the day's
// award and its state (signed, missed, today's button), and the fill-in panel that signs every missed day of
// the week for 10 diamonds each. While it is on the stage it is the sign-in's listener, so a new day
// refreshes it. Without a sign-in (no internet time) it shows nothing to take.
class KivBenefitSignInLayer final : public KivScreen<KivBenefitSignInLayer>, public BenefitSignInEvent {
public:
    static constexpr int kDays = BenefitSignIn::kDays;
    static constexpr int kFillSignDiamondsPerDay = 10;
    // Children of a day node by tag.
    static constexpr int kCoverTag = 0;
    static constexpr int kCellTag = 1;
    static constexpr int kMissedTag = 2;
    static constexpr int kSignInButtonTag = 3;
    static constexpr int kSignedTag = 4;
    // Children of "layer_fill_sign" by tag.
    static constexpr int kMissedCountTag = 0;
    static constexpr int kFillPriceTag = 2;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, set up; autoreleased, null when the layout cannot be read.
    static KivBenefitSignInLayer* layer();
    ~KivBenefitSignInLayer() override;

    // Listens to the sign-in and finds the days' tagged parts.
    void initialize();
    void onEnter() override;
    void onExit() override;

    void onSignInUpdate() override { updateUI(); }
    // Every day's award and state; the fill-in panel with the missed days and their price, hidden without.
    void updateUI();

    // Signs today and grants its award.
    void onSignIn(ox::Ref* sender, unsigned int controlEvent);
    // Pays 10 diamonds a missed day, signs them all and grants their awards in one popup; too few diamonds
    // only toast "TipsDiamondNotEnough".
    void onFillSign(ox::Ref* sender, unsigned int controlEvent);

    int getMissedCount() const { return m_missedCount; }
    ox::Node* getDayNode(int day) const;
    // The part of a day node by its tag; null for another day or tag.
    ox::Node* getDayPart(int day, int tag) const;
    KivEquipmentCtrl* getDayCell(int day) const;
    ox::Node* getFillSignLayer() const { return m_layerFillSign; }
    ox::LabelTTF* getFillSignCount() const { return m_fillCount; }
    ox::LabelTTF* getFillSignPrice() const { return m_fillPrice; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    struct Day {
        ox::Node* cover = nullptr;
        KivEquipmentCtrl* cell = nullptr;
        ox::Node* missed = nullptr;
        ox::Node* signInButton = nullptr;
        ox::Node* signedMark = nullptr;
    };

    BenefitSignIn* signIn() const;
    void listen(bool on);

    std::array<ox::Node*, kDays> m_dayNodes{};
    ox::Node* m_layerFillSign = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    std::array<Day, kDays> m_days{};
    ox::LabelTTF* m_fillCount = nullptr;
    ox::LabelTTF* m_fillPrice = nullptr;
    int m_missedCount = 0;
};

class KivBenefitSignInLayerLoader final : public KivNodeLoader<KivBenefitSignInLayerLoader, KivBenefitSignInLayer> {};
