/*
 * Keeps a lazily created list of pointers to singletons. Construction adds an object, destruction
 * removes it, and releaseAll drains the list from the front.
 */
#include "foundation/global_object.h"

#include <algorithm>

namespace zolt::manager {
namespace {

GlobalObjectManager* registry = nullptr;

} // namespace

GlobalObject::GlobalObject() {
    GlobalObjectManager::getInstance()->add(this);
}

GlobalObject::~GlobalObject() {
    // Testing the pointer instead of calling getInstance keeps a late destruction from creating a
    // new registry.
    if (registry) {
        registry->remove(this);
    }
}

GlobalObjectManager* GlobalObjectManager::getInstance() {
    if (!registry) {
        registry = new GlobalObjectManager();
    }
    return registry;
}

void GlobalObjectManager::destroyInstance() {
    GlobalObjectManager* doomed = registry;
    delete doomed;
    // Cleared only after the delete, since destructors run by releaseAll still reach this registry
    // through the pointer.
    registry = nullptr;
}

void GlobalObjectManager::add(GlobalObject* object) {
    objects_.push_back(object);
}

void GlobalObjectManager::remove(GlobalObject* object) {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), object), objects_.end());
}

void GlobalObjectManager::releaseAll() {
    while (!objects_.empty()) {
        GlobalObject* object = objects_.front();
        // Taken out before the call, because release may delete the object.
        objects_.pop_front();
        object->release();
    }
    released_ = true;
}

bool GlobalObjectManager::isRegistered(const GlobalObject* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

GlobalObjectManager::~GlobalObjectManager() {
    if (!released_) {
        releaseAll();
    }
}

} // namespace zolt::manager
