/*
 * Gives ad tests a clean simulated SDK and lets them check callbacks by comparing lists of
 * strings. The usual path is a probe's load() or show(), then settle(), then a comparison of the
 * probe's events with the expected words. The SDK is reached through free functions, not through
 * an object the test owns, so its state outlives a test and the fixture resets it on both sides.
 * With both latencies at zero an answer is due at once, but handlers still wait for a drain.
 */
#pragma once
// A fresh simulated SDK with zero latency (the worker still answers, the test drains), and
// a probe that holds one ad of any kind and writes its events as words.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/adsdk/ads_sdk.h"
#include "platform/adsdk/simulation.h"

namespace adsdktest {

using Events = std::vector<std::string>;

class AdSdkTest : public ::testing::Test {
protected:
    AdSdkTest() {
        adsdk::reset();
        adsdk::Config c;
        c.latency = 0.0f;
        c.init_latency = 0.0f;
        adsdk::set_config(c);
    }
    ~AdSdkTest() override { adsdk::reset(); }

    // Everything the worker owes now, delivered.
    static void settle() {
        // The wait has to come before the drain: a drain made first could miss answers the worker
        // has not queued yet.
        adsdk::wait_worker_idle();
        adsdk::drain_events();
    }
};

// One ad object of a kind, its events as "loaded", "failed_to_load", "failed_to_show",
// "reward 10 coins", "closed".
class AdProbe {
public:
    // Fills the pointer for the given kind and leaves the other two null; the other methods find
    // their target by that. The handlers capture this, so the probe must stay where it was built
    // while events can still arrive.
    AdProbe(adsdk::AdKind kind, const std::string& ad_unit_id) : kind_(kind) {
        switch (kind) {
        case adsdk::AdKind::banner:
            banner_ = std::make_unique<adsdk::BannerView>(ad_unit_id, adsdk::AdSize::banner(), adsdk::AdPosition::top);
            banner_->on_loaded = [this] { events.push_back("loaded"); };
            banner_->on_failed_to_load = [this](const adsdk::LoadError&) { events.push_back("failed_to_load"); };
            banner_->on_closed = [this] { events.push_back("closed"); };
            break;
        case adsdk::AdKind::interstitial:
            interstitial_ = std::make_unique<adsdk::InterstitialAd>(ad_unit_id);
            interstitial_->on_loaded = [this] { events.push_back("loaded"); };
            interstitial_->on_failed_to_load = [this](const adsdk::LoadError&) { events.push_back("failed_to_load"); };
            interstitial_->on_failed_to_show = [this](const adsdk::AdError&) { events.push_back("failed_to_show"); };
            interstitial_->on_closed = [this] { events.push_back("closed"); };
            break;
        case adsdk::AdKind::rewarded:
            rewarded_ = std::make_unique<adsdk::RewardedAd>(ad_unit_id);
            rewarded_->on_loaded = [this] { events.push_back("loaded"); };
            rewarded_->on_failed_to_load = [this](const adsdk::LoadError&) { events.push_back("failed_to_load"); };
            rewarded_->on_failed_to_show = [this](const adsdk::AdError&) { events.push_back("failed_to_show"); };
            rewarded_->on_reward_earned = [this](const adsdk::Reward& r) {
                events.push_back("reward " + std::to_string(r.amount) + " " + r.type);
            };
            rewarded_->on_closed = [this] { events.push_back("closed"); };
            break;
        }
    }

    void load(const adsdk::AdRequest& request = {}) {
        if (banner_) banner_->load(request);
        if (interstitial_) interstitial_->load(request);
        if (rewarded_) rewarded_->load(request);
    }
    bool is_loaded() const {
        if (banner_) return banner_->is_loaded();
        if (interstitial_) return interstitial_->is_loaded();
        // Must not be called after drop(), which leaves all three pointers null; load() and show()
        // simply do nothing then.
        return rewarded_->is_loaded();
    }
    void show() {
        if (banner_) banner_->show();
        if (interstitial_) interstitial_->show();
        if (rewarded_) rewarded_->show();
    }
    // Destroys the ad but keeps the recorded events, so a test can check that an answer still on
    // its way is not delivered.
    void drop() {
        banner_.reset();
        interstitial_.reset();
        rewarded_.reset();
    }
    adsdk::AdKind kind() const { return kind_; }

    Events events;

private:
    adsdk::AdKind kind_;
    std::unique_ptr<adsdk::BannerView> banner_;
    std::unique_ptr<adsdk::InterstitialAd> interstitial_;
    std::unique_ptr<adsdk::RewardedAd> rewarded_;
};

} // namespace adsdktest
