/*
 * Checks a list of pointers, a queue with an optional limit and a map from names to pointers,
 * mainly for who deletes what and when. Objects of a counting type show through their number of
 * live instances whether a container deleted them, and objects on the stack stand for elements
 * that a container must leave alone. Deletion happens on an explicit deleteAll(), while removing
 * or clearing just drops the pointer.
 */
#include "foundation/name_map.h"
#include "foundation/pointer_list.h"
#include "foundation/queue.h"

#include <gtest/gtest.h>

#include <string>

using namespace zolt::util;
using zolt::excp::ArrayIndexOutOfBoundsException;
using zolt::excp::EmptyException;

namespace {

// Counts live instances, so tests see exactly which objects were deleted.
struct Tracked {
    // Shared by all instances, objects on the stack included, so the fixture sets it back before
    // each test.
    static inline int alive = 0;
    explicit Tracked(int id = 0) : id(id) { ++alive; }
    // Virtual because a Spawner is deleted through a Tracked pointer below.
    virtual ~Tracked() { --alive; }
    int id;
};

class Containers : public ::testing::Test {
protected:
    void SetUp() override { Tracked::alive = 0; }
};

// Returns the last count characters. The message must be at least that long, otherwise substr
// throws.
std::u16string messageEnd(const zolt::excp::Exception& e, std::size_t count) {
    const std::u16string message = e.getMessage();
    return message.substr(message.size() - count);
}

TEST_F(Containers, RemoveRefusesIndicesOutsideTheListAndLeavesItUnchanged) {
    PointerList<Tracked> list;
    Tracked a(1), b(2);
    list.add(&a);
    list.add(&b);
    // One index below the range and the first one past its end, which equals the size.
    for (const int bad : {-1, 2}) {
        try {
            list.remove(bad);
            FAIL() << "index " << bad << " was accepted";
        } catch (const ArrayIndexOutOfBoundsException& e) {
            // The full-width colon is one character, so "：-1" takes three and "：2" two.
            EXPECT_EQ(messageEnd(e, bad < 0 ? 3 : 2), bad < 0 ? u"：-1" : u"：2");
        }
        EXPECT_EQ(list.size(), 2);
    }
}

TEST_F(Containers, RemoveKeepsTheOrderOfTheOthers) {
    PointerList<Tracked> list;
    Tracked a(1), b(2), c(3);
    list.add(&a);
    list.add(&b);
    list.add(&c);
    // remove hands the pointer back without deleting it, and later elements move up by one, so c
    // is found at index 1 afterwards.
    EXPECT_EQ(list.remove(1), &b);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[1], &c);
    EXPECT_EQ(list.remove(0), &a);
    EXPECT_EQ(list.remove(0), &c);
    EXPECT_TRUE(list.empty());
    // removeFirst on an empty list is treated as a bad index.
    EXPECT_THROW(list.removeFirst(), ArrayIndexOutOfBoundsException);
}

TEST_F(Containers, DeleteAllCountsNullEntriesAndDeletesTheRest) {
    PointerList<Tracked> list;
    EXPECT_EQ(list.deleteAll(), 0);
    list.add(nullptr);
    list.add(new Tracked(1));
    list.add(new Tracked(2));
    // One null entry and two objects: the result is the number of entries, not of deletions.
    EXPECT_EQ(list.deleteAll(), 3);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_TRUE(list.empty());
}

// An element whose destructor adds another element to the list it is being deleted from.
struct Spawner : Tracked {
    explicit Spawner(PointerList<Tracked>& list) : list(list) {}
    // The new element arrives while deleteAll is running, so the list must stay usable during a
    // deletion.
    ~Spawner() override { list.add(new Tracked(99)); }
    PointerList<Tracked>& list;
};

TEST_F(Containers, DeleteAllLeavesElementsAddedMeanwhile) {
    PointerList<Tracked> list;
    list.add(new Spawner(list));
    // Only the elements present at the start are deleted and counted. Were the list emptied at the
    // end instead, the new element would be lost and alive would stay at 1.
    EXPECT_EQ(list.deleteAll(), 1);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]->id, 99);
    EXPECT_EQ(list.deleteAll(), 1);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Queue, PopsOldestFirstThenRefusesWhenEmpty) {
    Queue<std::u16string> queue;
    queue.push(u"a");
    queue.push(u"b");
    queue.push(u"c");
    EXPECT_EQ(queue.pop(), u"a");
    EXPECT_EQ(queue.pop(), u"b");
    EXPECT_EQ(queue.pop(), u"c");
    EXPECT_THROW(queue.pop(), EmptyException);
    queue.clear();
    EXPECT_TRUE(queue.empty());
}

TEST(Queue, ALimitKeepsTheNewestValues) {
    // Pushing 3 into the full queue drops 1, the oldest value, and raises no error.
    Queue<int> limited(2);
    for (const int value : {1, 2, 3}) {
        limited.push(value);
    }
    EXPECT_EQ(limited.size(), 2);
    EXPECT_EQ(limited.pop(), 2);
    EXPECT_EQ(limited.pop(), 3);

    // A limit of 0 means no limit, not a queue that holds nothing.
    Queue<int> unlimited(0);
    for (int i = 0; i < 100; ++i) {
        unlimited.push(i);
    }
    EXPECT_EQ(unlimited.size(), 100);
}

TEST_F(Containers, NameMapFindAddsANullEntryThatInsertFills) {
    NameMap<Tracked> map;
    // The lookup itself creates an entry without an object, which contains() does not count as
    // present.
    EXPECT_EQ(map.find(u"sound/start.wav"), nullptr);
    EXPECT_FALSE(map.contains(u"sound/start.wav"));
    auto* sound = new Tracked(1);
    // insert has to fill that empty entry. If it took the name as occupied, the object would
    // belong to nobody and alive would stay at 1.
    EXPECT_TRUE(map.insert(u"sound/start.wav", sound));
    EXPECT_EQ(map.find(u"sound/start.wav"), sound);
    map.deleteAll();
    EXPECT_EQ(Tracked::alive, 0) << "a sound looked up before it was inserted must still be owned by the map";
}

TEST_F(Containers, NameMapKeepsTheFirstObjectForAName) {
    NameMap<Tracked> map;
    Tracked first(1), second(2);
    EXPECT_TRUE(map.insert(u"image/a.ztx", &first));
    // On false the map has not taken the object, so the caller keeps responsibility for it.
    EXPECT_FALSE(map.insert(u"image/a.ztx", &second));
    EXPECT_EQ(map.find(u"image/a.ztx"), &first);
    EXPECT_EQ(map.find(u"IMAGE/A.ZTX"), nullptr) << "names are case-sensitive";
    // clear() forgets the pointers without deleting, which is needed here because both objects
    // live on the stack.
    map.clear();
}

TEST_F(Containers, NameMapDeleteAllSkipsNullEntries) {
    NameMap<Tracked> map;
    map.insert(u"a", new Tracked(1));
    // Called only for its side effect of adding a null entry between the two real ones.
    map.find(u"missing");
    map.insert(u"b", new Tracked(2));
    map.deleteAll();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(map.size(), 0);
}

} // namespace
