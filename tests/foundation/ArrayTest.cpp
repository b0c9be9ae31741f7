#include "foundation/Array.h"

#include <gtest/gtest.h>

TEST(Array, GrowthAndAdd) {
    Array<int> a;
    EXPECT_EQ(a.getCapacity(), 0u);
    EXPECT_EQ(a.getArray(), nullptr);
    EXPECT_EQ(a.add(10), 0u);
    EXPECT_EQ(a.getCapacity(), 8u);
    for (int i = 1; i < 8; i++) a.add(10 + i);
    EXPECT_EQ(a.getCapacity(), 8u);
    EXPECT_EQ(a.add(18), 8u);
    EXPECT_EQ(a.getCapacity(), 16u);
    for (unsigned i = 0; i < a.getCount(); i++) EXPECT_EQ(a[i], 10 + static_cast<int>(i));
    a.clear();
    EXPECT_EQ(a.getCount(), 0u);
    EXPECT_EQ(a.getCapacity(), 16u);
}

TEST(Array, AddOfItsOwnElementWhileGrowing) {
    Array<int> a;
    for (int i = 0; i < 8; i++) a.add(100 + i);
    // The ninth add moves the block; the value it copies lives in the old one.
    EXPECT_EQ(a.add(a[3]), 8u);
    EXPECT_EQ(a[8], 103);
}

TEST(Array, RemoveKeepsOrder) {
    Array<int> a;
    a.add(1);
    a.add(2);
    a.add(3);
    a.remove(0);
    ASSERT_EQ(a.getCount(), 2u);
    EXPECT_EQ(a[0], 2);
    EXPECT_EQ(a[1], 3);
    a.remove(2);  // past the end: nothing
    EXPECT_EQ(a.getCount(), 2u);
}

TEST(Array, CopyAndSetCount) {
    Array<int> a;
    for (int i = 0; i < 9; i++) a.add(i);
    Array<int> b(a);
    EXPECT_EQ(b.getCount(), 9u);
    EXPECT_EQ(b.getCapacity(), 9u);
    EXPECT_NE(b.getArray(), a.getArray());
    EXPECT_EQ(b[8], 8);
    b.setCount(3);
    EXPECT_EQ(b.getCapacity(), 3u);
    EXPECT_EQ(b[2], 2);
}

namespace {

struct Item {
    int key;
    int tag;
};

int byKey(const Item *a, const Item *b) { return a->key - b->key; }

}  // namespace

TEST(Array, SortOrderIsThePartitionsOwn) {
    Array<Item> equal;
    for (int i = 0; i < 5; i++) equal.add(Item{1, i});
    equal.sort(byKey, 0, 4);
    for (int i = 0; i < 5; i++) EXPECT_EQ(equal[i].tag, i);

    // Pivot 3 at the front: the smaller keys are swapped forward in scan order,
    // then the pivot lands after them; elements equal to the pivot stay right.
    Array<Item> a;
    const int keys[] = {3, 5, 1, 3, 2, 4};
    for (int i = 0; i < 6; i++) a.add(Item{keys[i], i});
    a.sort(byKey, 0, 5);
    const int sorted[] = {1, 2, 3, 3, 4, 5};
    for (int i = 0; i < 6; i++) EXPECT_EQ(a[i].key, sorted[i]);
    EXPECT_EQ(a[2].tag, 0);  // the first pivot precedes its equal
    EXPECT_EQ(a[3].tag, 3);

    Array<Item> empty;
    empty.sort(byKey, 0, -1);
    EXPECT_EQ(empty.getCount(), 0u);
}
