/*
 * Exercises TKvObjectList with items that count themselves in a static, so what deletion,
 * extraction, Clear and the end of scope free shows in the number still alive; a second test
 * expects bad indexes to throw.
 */
#include <gtest/gtest.h>

#include "platform/KvObjectList.h"

namespace {
// Counts live objects so the test sees when the list frees them.
struct Item {
  static int vivos;
  int n;
  explicit Item(int v) : n(v) { ++vivos; }
  ~Item() { --vivos; }
};
int Item::vivos = 0;
}  // namespace

TEST(KvObjectList, PossuiELiberaOsItens) {
  {
    TKvObjectList<Item> l;
    for (int i = 0; i < 4; ++i) l.Add(new Item(i));
    EXPECT_EQ(l.Count(), 4);
    EXPECT_EQ(l.Items(2)->n, 2);
    l.Delete(0);
    EXPECT_EQ(Item::vivos, 3);
    EXPECT_EQ(l[0]->n, 1);
    Item* solto = l.Extract(l[0]);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(Item::vivos, 3);
    delete solto;
    // Items 2 and 3 remain here: Remove frees the 3 and returns its index, 1, and the 9 then goes
    // in front of the 2.
    EXPECT_EQ(l.Remove(l.Last()), 1);
    l.Insert(0, new Item(9));
    int soma = 0;
    for (Item* it : l) soma += it->n;
    EXPECT_EQ(soma, 9 + 2);
    l.Clear();
    EXPECT_EQ(Item::vivos, 0);
    l.Add(new Item(7));
  }
  EXPECT_EQ(Item::vivos, 0);
}

TEST(KvObjectList, IndiceForaDosLimites) {
  TKvObjectList<Item> l;
  l.Add(new Item(1));
  EXPECT_THROW(l.Items(1), EKvListError);
  EXPECT_THROW(l.Items(-1), EKvListError);
  EXPECT_THROW(l.Delete(3), EKvListError);
  EXPECT_THROW(l.Insert(5, nullptr), EKvListError);
}
