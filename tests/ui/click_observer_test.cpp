// Click observers: told of every click that ran, after its handlers, on any button.

#include <string>
#include <vector>

#include "ui/ui_fixture.h"

namespace {

class ClickObserverTest : public uitest::UiTest {};

TEST_F(ClickObserverTest, SeesEveryClickThatRanAfterItsHandlersUntilRemoved) {
    ui::Canvas* cv = canvas();
    ui::Button* a = button(cv->object(), "A", {0.3f, 0.5f}, {200, 80});
    ui::Button* b = button(cv->object(), "B", {0.7f, 0.5f}, {200, 80});
    world.frame();
    std::vector<std::string> seen;
    const int id = ui::add_click_observer([&](ui::Button& clicked) {
        // The handlers ran first: the click is already in the fixture's list.
        seen.push_back(clicked.object().name() + " after " + std::to_string(clicks.size()));
    });
    EXPECT_TRUE(a->click());
    tap_at({896, 360}); // B, through the pointer
    b->interactable = false;
    EXPECT_FALSE(b->click());
    EXPECT_EQ(seen, (std::vector<std::string>{"A after 1", "B after 2"}));

    ui::remove_click_observer(id);
    EXPECT_TRUE(a->click());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ClickObserverTest, AnObserverMayRemoveItselfWhileTold) {
    ui::Canvas* cv = canvas();
    ui::Button* a = button(cv->object(), "A", {0.5f, 0.5f}, {200, 80});
    int once = 0, always = 0;
    int self = 0;
    self = ui::add_click_observer([&](ui::Button&) {
        ++once;
        ui::remove_click_observer(self);
    });
    const int other = ui::add_click_observer([&](ui::Button&) { ++always; });
    a->click();
    a->click();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
    ui::remove_click_observer(other);
}

} // namespace
