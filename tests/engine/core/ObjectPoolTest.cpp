// The object pool hands out its inactive objects in creation order, makes one only when
// none is free, and takes every object back under its own parent.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "support/World.h"

namespace {

using engine::GameObject;

TEST(ObjectPoolTest, ReusesFreeObjectsInOrderAndMakesOnlyWhatIsMissing) {
    testsupport::World world;
    GameObject* home = GameObject::Create("home");
    GameObject* elsewhere = GameObject::Create("elsewhere");
    int made = 0;
    engine::ObjectPool pool(
        [&](GameObject* parent) { return GameObject::Create("item" + std::to_string(made++), parent); }, 2, home);
    ASSERT_EQ(made, 2);
    for (GameObject* object : pool.instantiatedObjects()) EXPECT_FALSE(object->activeSelf()) << "made free";

    GameObject* first = pool.GetObject();
    EXPECT_EQ(first, pool.instantiatedObjects()[0]);
    first->SetActive(true);
    GameObject* second = pool.GetObject();
    EXPECT_EQ(second, pool.instantiatedObjects()[1]);
    second->SetActive(true);
    second->SetParent(elsewhere);
    GameObject* third = pool.GetObject();  // none free: a new one, under the pool's parent
    EXPECT_EQ(made, 3);
    EXPECT_EQ(third->parent(), home);
    third->SetActive(true);

    pool.ReturnAllObjectsToPool();
    for (GameObject* object : pool.instantiatedObjects()) {
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(object->parent(), home);
    }
    EXPECT_EQ(pool.GetObject(), first) << "the first made is handed out first again";
    EXPECT_EQ(made, 3);
}

}  // namespace
