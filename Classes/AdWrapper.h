#pragma once

// Banner and interstitial ads, which this platform does not offer: both calls do nothing. Nothing is kept, so
// the operations are static and no instance is ever made.
class AdWrapper final {
public:
    AdWrapper() = delete;

    static void showBannerAd(bool /*show*/) {}
    static void showInterstitialAd() {}
};
