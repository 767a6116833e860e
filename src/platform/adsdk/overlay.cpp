// The full-screen overlay (interstitial, rewarded video, a banner's landing page) and where
// banners sit on screen.

#include <algorithm>
#include <cmath>

#include "platform/adsdk/sdk_state.h"
#include "platform/device/screen.h"
#include "platform/ui/ui_system.h"

namespace adsdk {

namespace {

// Keeps the one full-screen overlay that can be up and works out where banners sit in pixels.
// Opening fills this slot and blocks the game's UI; advance_overlay moves its clock; closing
// empties it, unblocks the UI and queues the closed event. Callbacks are not called from here
// directly: they go through detail::post and run when the event queue is drained. The banner
// functions read the registered ad objects, and click_banner joins the two halves by opening a
// landing page in the slot.
std::optional<detail::Overlay> g_overlay;

void block_ui(bool on) {
    if (ui::UiSystem* ui = ui::UiSystem::current()) ui->set_blocked_by_overlay(on);
}

void post_closed(int object_id) {
    // Captures the id, not a pointer, because the ad object may be gone by the time the queue is
    // drained; the lookup then ends the event quietly.
    detail::post([object_id] {
        AdObjectState* s = detail::find_object(object_id);
        if (!s || s->destroyed) return;
        detail::record("event", "closed", kind_name(s->kind), s->ad_unit_id);
        // The callback is copied out before it is called, so it stays alive even if it destroys
        // the ad object that holds it.
        std::function<void()> cb;
        if (s->banner) cb = s->banner->on_closed;
        if (s->interstitial) cb = s->interstitial->on_closed;
        if (s->rewarded) cb = s->rewarded->on_closed;
        if (cb) cb();
    });
}

void post_reward(int object_id) {
    // Read now rather than in the queued event, so a configuration change before the drain does
    // not alter a reward already earned.
    Reward reward{config().reward_type, config().reward_amount};
    detail::post([object_id, reward] {
        AdObjectState* s = detail::find_object(object_id);
        if (!s || s->destroyed || !s->rewarded) return;
        detail::record("event", "reward_earned", "rewarded", s->ad_unit_id,
                       std::to_string(reward.amount) + " " + reward.type);
        if (auto cb = s->rewarded->on_reward_earned) cb(reward);
    });
}

int px(float dp) { return static_cast<int>(std::lround(dp * device::screen().density())); }

} // namespace

void detail::open_overlay(const Overlay& overlay) {
    g_overlay = overlay;
    block_ui(true);
}

std::optional<detail::Overlay>& detail::current_overlay() { return g_overlay; }

void detail::reset_overlay() {
    // Unlike close_overlay, this drops the overlay with no trace record and no closed event.
    if (g_overlay) block_ui(false);
    g_overlay.reset();
}

std::optional<OverlayInfo> overlay() {
    if (!g_overlay) return std::nullopt;
    return g_overlay->info;
}

bool close_overlay() {
    if (!g_overlay) return false;
    // Copied first, since the reset below destroys the overlay the id lives in.
    int id = g_overlay->object_id;
    detail::record("call", "close_overlay", kind_name(g_overlay->info.kind), g_overlay->info.ad_unit_id,
                   g_overlay->info.kind == AdKind::rewarded && !g_overlay->info.rewarded ? "before reward" : "");
    g_overlay.reset();
    block_ui(false);
    post_closed(id);
    return true;
}

void advance_overlay(float seconds) {
    if (!g_overlay) return;
    // Checked before the clock moves, so such an overlay closes without a reward even when its
    // countdown is 0.
    if (g_overlay->close_at_once) {
        close_overlay();
        return;
    }
    OverlayInfo& info = g_overlay->info;
    info.elapsed += seconds;
    // The rewarded flag makes the reward fire once, though elapsed stays past the countdown on
    // later frames.
    if (info.kind == AdKind::rewarded && !info.landing_page && !info.rewarded && info.elapsed >= info.countdown) {
        info.rewarded = true;
        post_reward(g_overlay->object_id);
    }
    // The larger value wins, so a rewarded video is never cut short: with auto_close 2 and
    // countdown 5 it closes at 5 seconds, its reward queued just before the closed event. Closing
    // ends the life of info, so nothing may use it after this.
    if (config().auto_close >= 0.0f && info.elapsed >= std::max(config().auto_close, info.countdown)) close_overlay();
}

PixelRect banner_pixel_rect(const AdSize& size, AdPosition position, int x_dp, int y_dp) {
    // Anchors are taken in the safe area, so no notch or corner hides the ad.
    const device::Screen& screen = device::screen();
    const int left = static_cast<int>(std::lround(screen.safe_insets.left));
    const int top = static_cast<int>(std::lround(screen.safe_insets.top));
    const int width = static_cast<int>(std::lround(screen.safe_width()));
    const int height = static_cast<int>(std::lround(screen.safe_height()));
    PixelRect r;
    r.width = px(static_cast<float>(size.width()));
    r.height = px(static_cast<float>(size.height()));
    int centre_x = left + (width - r.width) / 2;
    // The furthest left edge that still fits: left 0, width 1080 and a banner 840 wide give 240,
    // and a centred x of 120.
    int right = left + width - r.width;
    int bottom = top + height - r.height;
    switch (position) {
    case AdPosition::top: r.x = centre_x; r.y = top; break;
    case AdPosition::bottom: r.x = centre_x; r.y = bottom; break;
    case AdPosition::top_left: r.x = left; r.y = top; break;
    case AdPosition::top_right: r.x = right; r.y = top; break;
    case AdPosition::bottom_left: r.x = left; r.y = bottom; break;
    case AdPosition::bottom_right: r.x = right; r.y = bottom; break;
    case AdPosition::center: r.x = centre_x; r.y = top + (height - r.height) / 2; break;
    case AdPosition::custom:
        // A point on the screen (callers place a banner over a slot of their layout), moved
        // clear of the covered edges where it would reach under them.
        r.x = std::clamp(px(static_cast<float>(x_dp)), left, std::max(left, right));
        // The inner max keeps the clamp's bounds in order when the banner is taller than the safe
        // area; it is then pinned to the top.
        r.y = std::clamp(px(static_cast<float>(y_dp)), top, std::max(top, bottom));
        break;
    }
    return r;
}

std::vector<VisibleBanner> visible_banners() {
    std::vector<VisibleBanner> out;
    visible_banners(out);
    return out;
}

void visible_banners(std::vector<VisibleBanner>& out) {
    // Asked every frame: the list of objects keeps its storage between frames.
    static std::vector<AdObjectState*> states;
    detail::objects_in_order(states);
    std::size_t n = 0;
    for (AdObjectState* s : states) {
        if (s->kind != AdKind::banner || s->destroyed || !s->loaded || !s->visible || !s->banner) continue;
        // Grows the list only when the entries left from the last call run out.
        if (n == out.size()) out.emplace_back();
        VisibleBanner& b = out[n++];
        b.ad_unit_id.assign(s->ad_unit_id); // into the entry's own storage
        b.rect = banner_pixel_rect(s->size, s->position, s->x_dp, s->y_dp);
        b.personalised = s->personalised;
    }
    // Trims stale entries: three banners last frame and one now leaves n at 1.
    out.resize(n);
}

bool click_banner(const std::string& ad_unit_id) {
    if (g_overlay) return false;
    for (AdObjectState* s : detail::objects_in_order()) {
        if (s->kind != AdKind::banner || s->destroyed || !s->loaded || !s->visible || !s->banner) continue;
        if (s->ad_unit_id != ad_unit_id) continue;
        detail::record("event", "clicked", "banner", s->ad_unit_id);
        detail::Overlay o;
        o.object_id = s->id;
        o.info.kind = AdKind::banner;
        o.info.ad_unit_id = s->ad_unit_id;
        o.info.personalised = s->personalised;
        o.info.landing_page = true;
        detail::open_overlay(o);
        return true;
    }
    return false;
}

} // namespace adsdk
