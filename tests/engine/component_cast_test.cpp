// get_component<T> answers from a cast table per type instead of a dynamic_cast each time:
// the answers must stay those of dynamic_cast, including for a base that does not start
// where the component does (another base before Component), and across engines.

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/engine/component_cast.h"
#include "platform/engine/scene_object.h"

namespace {

struct Padding {
    virtual ~Padding() = default;
    double weight[3] = {1, 2, 3};
};
// Its Component part sits after Padding: a pointer to it is not the component's address.
struct Shifted : Padding, engine::Component {};
struct MoreShifted : Shifted {};
struct Plain : engine::Component {};
struct Unrelated : engine::Component {};

TEST(ComponentCast, AnswersAsDynamicCastDoesWithOffsetsAndRepeats) {
    for (int engine_round = 0; engine_round < 2; ++engine_round) { // the tables outlive an engine
        enginetest::World w;
        engine::SceneObject& a = w.object("a");
        MoreShifted* more = a.add_component<MoreShifted>();
        Plain* plain = a.add_component<Plain>();
        engine::SceneObject& b = w.object("b");
        MoreShifted* second = b.add_component<MoreShifted>();
        for (int look = 0; look < 2; ++look) { // the first look fills the table, the second reads it
            SCOPED_TRACE(look);
            EXPECT_EQ(a.get_component<Shifted>(), static_cast<Shifted*>(more));
            EXPECT_EQ(a.get_component<MoreShifted>(), more);
            EXPECT_EQ(a.get_component<Plain>(), plain);
            EXPECT_EQ(a.get_component<Unrelated>(), nullptr);
            EXPECT_EQ(b.get_component<Shifted>(), static_cast<Shifted*>(second));
            EXPECT_EQ(b.get_component<Plain>(), nullptr);
            EXPECT_EQ(a.get_components<engine::Component>().size(), 2u);
            engine::Component* as_component = more;
            EXPECT_EQ(engine::component_cast<Shifted>(as_component), dynamic_cast<Shifted*>(as_component));
            EXPECT_NE(static_cast<void*>(engine::component_cast<Shifted>(as_component)),
                      static_cast<void*>(as_component));
        }
    }
}

} // namespace
