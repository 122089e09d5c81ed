/*
 * Checks a table that keeps its keys in the order of first insertion and whose indexing operator
 * inserts a default value for a missing key, even on a mere read. The tests separate that
 * inserting access from the lookups without side effects, and check that order, references and
 * lookups hold through inserting, removing, copying, moving and swapping. Two of them run the same
 * operations over many sizes and key numbers, because the table finds keys in more than one way.
 * The rest fix the text form, which other tests compare against, down to the way doubles are
 * written.
 */
#include "values/HashTable.h"

#include "values/EntityId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace nf {
namespace {

using Res = HashTable<EntityId, double>;
using E = EntityId;

// The inserted entry counts as a key like any other. CountWithout and KeysWithout, given the
// default value, are the way to leave out keys that exist only because they were read.
TEST(HashTable, ReadOfMissingKeyInsertsDefault) {
    Res t;
    EXPECT_EQ(t[E::Gold], 0.0);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t.Keys(), std::vector<E>{E::Gold});
    EXPECT_EQ(t.CountWithout(0.0), 0);
    EXPECT_TRUE(t.KeysWithout(0.0).empty());
    EXPECT_EQ(t.ToString(), "Gold=>0, ");
}

// The default is the empty value of the value type: false, an empty list, None. Each of these
// reads leaves one entry behind.
TEST(HashTable, DefaultsOfOtherTypes) {
    HashTable<std::string, bool> b;
    EXPECT_FALSE(b["x"]);
    HashTable<int, std::vector<int>> l;
    EXPECT_TRUE(l[3].empty());
    HashTable<std::string, E> e;
    EXPECT_EQ(e["k"], E::None);
    EXPECT_EQ(b.Count(), 1);
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(e.Count(), 1);
}

// Replacing a value, by index or by Set, keeps the key's place: Gem is written first and again
// later, and still leads with 5.
TEST(HashTable, WriteInsertsOrReplacesKeepingOrder) {
    Res t;
    t[E::Gem] = 2;
    t[E::Gold] = 1;
    t[E::Gem] = 5;
    t.Set(E::Exp, 7);
    t.Set(E::Gold, 3);
    EXPECT_EQ(t.Keys(), (std::vector<E>{E::Gem, E::Gold, E::Exp}));
    EXPECT_EQ(t.Values(), (std::vector<double>{5, 3, 7}));
    EXPECT_EQ(t.ToString(), "Gem=>5, Gold=>3, Exp=>7, ");
}

// Add refuses a key that is already there, unlike Set, and an initializer list with a repeated key
// fails the same way. The failed Add leaves the table as it was: two entries, then three after
// Exp.
TEST(HashTable, InitializerListAndAdd) {
    Res t{{E::Gold, 1}, {E::Gem, 2.5}};
    EXPECT_EQ(t.ToString(), "Gold=>1, Gem=>2.5, ");
    EXPECT_THROW(t.Add(E::Gold, 4), std::invalid_argument);
    EXPECT_THROW((Res{{E::Gold, 1}, {E::Gold, 2}}), std::invalid_argument);
    t.Add(E::Exp, 3);
    EXPECT_EQ(t.Count(), 3);
}

TEST(HashTable, CopyIsIndependentAndOrdered) {
    Res a{{E::Gem, 2}, {E::Gold, 1}};
    Res b(a);
    b[E::Gem] = 9;
    b[E::Exp] = 1;
    EXPECT_EQ(a[E::Gem], 2);
    EXPECT_FALSE(a.Contains(E::Exp));
    EXPECT_EQ(b.Keys(), (std::vector<E>{E::Gem, E::Gold, E::Exp}));
    Res c;
    c = b;
    EXPECT_EQ(c.ToString(), b.ToString());
    // Assignment replaces the whole content, so Exp, which only b had, is gone again.
    c = a;
    EXPECT_EQ(c.ToString(), "Gem=>2, Gold=>1, ");
    Res d(std::move(c));
    EXPECT_EQ(d.ToString(), "Gem=>2, Gold=>1, ");
    // A table that has been moved from can still be assigned to and used.
    c = std::move(d);
    EXPECT_EQ(c.Count(), 2);
    c = c;  // self-assignment keeps the table
    EXPECT_EQ(c.Count(), 2);
}

TEST(HashTable, EqualityIgnoresOrder) {
    Res a{{E::Gold, 1}, {E::Gem, 2}};
    Res b{{E::Gem, 2}, {E::Gold, 1}};
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_NE(a.ToString(), b.ToString());
    // The hash is the same for different contents, which agrees with equality: tables equal in
    // another order must not hash differently.
    EXPECT_EQ(a.GetHashCode(), 0);
    EXPECT_EQ(Res{}.GetHashCode(), 0);
    // The table gets Exp=>0 and no longer equals a, which lacks the key. A zero entry and a
    // missing key are different for equality, until a gets its own zero below.
    b[E::Exp];  // a read adds a key
    EXPECT_FALSE(a == b);
    a[E::Exp] = 0;
    EXPECT_TRUE(a == b);
    a[E::Exp] = 1;
    EXPECT_TRUE(a != b);
    Res c{{E::Gold, 1}, {E::Gem, 2}, {E::Time, 0}};
    EXPECT_FALSE(a == c);  // same size, different key
    EXPECT_TRUE(Res{} == Res{});
}

// The loop inserts into the table it walks over. That works because Keys returns a separate list,
// fixed before the first insertion: two keys give two new ones, not an endless walk.
TEST(HashTable, KeysIsACopy) {
    Res t{{E::Gold, 1}, {E::Gem, 2}};
    for (E k : t.Keys()) t[EntityFromInt(ToInt(k) + 10)] = 1;  // changing while walking
    EXPECT_EQ(t.Count(), 4);
}

// Both count by value, leaving out entries equal to the argument: without 0 there remain Gem and
// Part, without 3 the other three.
TEST(HashTable, CountAndKeysWithout) {
    HashTable<E, int> t{{E::Gold, 0}, {E::Gem, 3}, {E::Exp, 0}, {E::Part, 5}};
    EXPECT_EQ(t.CountWithout(0), 2);
    EXPECT_EQ(t.KeysWithout(0), (std::vector<E>{E::Gem, E::Part}));
    EXPECT_EQ(t.CountWithout(3), 3);
}

// None of these lookups may insert: after several misses the count is still 1. Find answers a miss
// with null, Get with the default or the given fallback, and both work on a const table.
TEST(HashTable, SideEffectFreeReads) {
    Res t{{E::Gold, 4}};
    EXPECT_TRUE(t.Contains(E::Gold));
    EXPECT_FALSE(t.ContainsKey(E::Gem));
    EXPECT_EQ(t.Find(E::Gem), nullptr);
    ASSERT_NE(t.Find(E::Gold), nullptr);
    EXPECT_EQ(*t.Find(E::Gold), 4);
    EXPECT_EQ(t.Get(E::Gem), 0);
    EXPECT_EQ(t.Get(E::Gem, 7), 7);
    EXPECT_EQ(t.Count(), 1);
    const Res& c = t;
    EXPECT_EQ(c.Get(E::Gold), 4);
    EXPECT_EQ(c.Find(E::Exp), nullptr);
}

// Callers may hold a reference to a value while the table grows, so growing must not move the
// stored values. The reference taken first is written only after 999 insertions.
TEST(HashTable, ReferencesSurviveInsertion) {
    HashTable<int, int> t;
    int& first = t[0];
    for (int i = 1; i < 1000; ++i) t[i] = i;
    first = 42;
    EXPECT_EQ(t[0], 42);
    // Reading key 5000 inserts it while other entries are in use in the same expression. The sum
    // is 2+0, and the count becomes 1000+1.
    t[1] = t[2] + t[5000];  // reads while inserting
    EXPECT_EQ(t[1], 2);
    EXPECT_EQ(t.Count(), 1001);
}

// Remove tells whether the key was there. The keys behind it keep their order and must still be
// found, and a key that is added again goes to the end instead of its old place.
TEST(HashTable, RemoveAndClear) {
    HashTable<int, int> t{{1, 1}, {2, 2}, {3, 3}};
    EXPECT_TRUE(t.Remove(2));
    EXPECT_FALSE(t.Remove(2));
    EXPECT_EQ(t.Keys(), (std::vector<int>{1, 3}));
    EXPECT_EQ(t[3], 3);
    t[2] = 5;
    EXPECT_EQ(t.Keys(), (std::vector<int>{1, 3, 2}));
    t.Clear();
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.ToString(), "");
    // A cleared table starts afresh, with no trace of earlier keys.
    t[9] = 1;
    EXPECT_EQ(t.ToString(), "9=>1, ");
}

// Small tables are searched in order and larger ones through the index: every read, write,
// insertion and removal must give the same answers on both sides of that size.
TEST(HashTable, ReadsAndWritesAgreeAtEverySize) {
    // The range lies on both sides of the change, and since each round also adds and removes a
    // key, some rounds cross it in the middle.
    for (int size = 0; size <= 20; ++size) {
        SCOPED_TRACE(size);
        HashTable<std::string, int> table;
        for (int i = 0; i < size; ++i) table.Set("key" + std::to_string(i), i);
        for (int i = 0; i < size; ++i) {
            ASSERT_NE(table.Find("key" + std::to_string(i)), nullptr);
            EXPECT_EQ(*table.Find("key" + std::to_string(i)), i);
        }
        EXPECT_FALSE(table.Contains("missing"));
        EXPECT_EQ(table.Get("missing", -1), -1);
        // The missing key is created with 0 and then raised to 5, in one expression.
        table["missing"] += 5;
        EXPECT_EQ(table.Keys().back(), "missing") << "a read of a missing key inserts it last";
        table.Set("missing", 7);
        EXPECT_EQ(table["missing"], 7);
        EXPECT_EQ(table.Count(), size + 1);
        if (size > 0) {
            // Removing the first key shifts all the others, so the last key is looked up
            // afterwards: a stale position would show there. With size 1 key0 was the only
            // numbered key, hence the check.
            ASSERT_TRUE(table.Remove("key0"));
            EXPECT_FALSE(table.Contains("key0"));
            if (size > 1) {
                EXPECT_EQ(table.Get("key" + std::to_string(size - 1), -1), size - 1);
            }
        }
        EXPECT_THROW(table.Add("missing", 1), std::invalid_argument);
    }
}

// Enumeration keys of small numbers are found by their number, the others (negative, large)
// through the hash index: both kinds must be found after every change of the table.
TEST(HashTable, EnumerationKeysOfEveryNumberAreFoundAfterEachChange) {
    // No enumerators are needed: with a fixed underlying type any int can be made into a Key.
    enum class Key : int {};
    const int numbers[] = {0, 3, 9, 17, 40, 255, 256, 1000, -1, -300, 12, 99};
    HashTable<Key, int> table;
    for (int n : numbers) table.Set(Key{n}, n * 2);
    // Expects each number to be found with its double as value, except the skipped one, and two
    // keys that were never stored to be missing. It uses only lookups that don't insert, so
    // checking leaves the table as it is.
    const auto holds = [&](const HashTable<Key, int>& t, int skipped) {
        for (int n : numbers) {
            const int* found = t.Find(Key{n});
            if (n == skipped) EXPECT_EQ(found, nullptr) << n;
            else if (!found) ADD_FAILURE() << "lost " << n;
            else EXPECT_EQ(*found, n * 2) << n;
        }
        EXPECT_FALSE(t.Contains(Key{7}));
        EXPECT_FALSE(t.Contains(Key{5000}));
    };
    // Not among the numbers, so nothing is skipped.
    const int none = 12345;
    holds(table, none);
    // Copied before the removal, so key 3 must stay in the copy: the two tables may not share
    // their lookup data.
    HashTable<Key, int> copy = table;
    ASSERT_TRUE(table.Remove(Key{3}));
    holds(table, 3);
    holds(copy, none);
    // The lookup data has to change sides together with the entries, so the missing 3 moves to the
    // other table.
    table.swap(copy);
    holds(table, none);
    holds(copy, 3);
    copy.Clear();
    EXPECT_FALSE(copy.Contains(Key{0}));
    // Key 9 held 18 before Clear. Finding 1 shows that the lookup leads to the new entry and not
    // to a leftover position.
    copy[Key{9}] = 1;
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Get(Key{9}), 1);
}

// Values can be changed through the iterator without affecting keys or order.
TEST(HashTable, IterationAllowsChangingValues) {
    Res t{{E::Gold, 1}, {E::Gem, 2}};
    for (auto& [k, v] : t) v *= 10;
    EXPECT_EQ(t.ToString(), "Gold=>10, Gem=>20, ");
}

// Each entry ends with a comma and a space, the last one too, and bools are written with a capital
// letter.
TEST(HashTable, TextOfValues) {
    HashTable<std::string, bool> b{{"a", true}, {"b", false}};
    EXPECT_EQ(b.ToString(), "a=>True, b=>False, ");
    HashTable<int, int> i{{-1, 2}};
    EXPECT_EQ(i.ToString(), "-1=>2, ");
    HashTable<std::string, double> s{{"x", 0.1}, {"y", -1234.5}};
    EXPECT_EQ(s.ToString(), "x=>0.1, y=>-1234.5, ");
}

// Plain digits are used from 0.0001 up to below 1e15. Outside that range an exponent appears, with
// a sign and at least two digits, as in 1E-05.
TEST(DoubleToText, PlatformForms) {
    EXPECT_EQ(DoubleToText(0), "0");
    EXPECT_EQ(DoubleToText(1), "1");
    EXPECT_EQ(DoubleToText(-2.5), "-2.5");
    EXPECT_EQ(DoubleToText(0.1), "0.1");
    EXPECT_EQ(DoubleToText(0.0001), "0.0001");
    EXPECT_EQ(DoubleToText(0.00001), "1E-05");
    EXPECT_EQ(DoubleToText(1e14), "100000000000000");
    EXPECT_EQ(DoubleToText(1e15), "1E+15");
    EXPECT_EQ(DoubleToText(1.5e20), "1.5E+20");
    EXPECT_EQ(DoubleToText(1e300), "1E+300");
    EXPECT_EQ(DoubleToText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(DoubleToText(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(DoubleToText(-std::numeric_limits<double>::infinity()), "-Infinity");
}

// The inner table's text, "2=>3, ", becomes the value and is followed by the outer separator,
// hence the doubled comma.
TEST(HashTable, NestedTablesText) {
    HashTable<int, HashTable<int, int>> t;
    t[1][2] = 3;
    EXPECT_EQ(t.ToString(), "1=>2=>3, , ");
}

}  // namespace
}  // namespace nf
