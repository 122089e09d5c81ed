#pragma once
// A pooled view: Destroy() hides the instance and hands it back to its ObjectCache instead of
// destroying it. Put it (or a subclass) on the root of a pooled template.
#include <memory>
#include <stdexcept>

#include "framework/CommonWithModel.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace nf {

template <class T>
class Cacheable;

// One pooled instance and whether it waits in the pool for reuse.
template <class T>
class CacheEntity {
public:
    explicit CacheEntity(Cacheable<T>* component) : obj(component) {}

    engine::Ref<Cacheable<T>> obj;
    bool destroyed = false;

    void Destroy() {
        if (Cacheable<T>* component = obj.get()) component->gameObject().SetActive(false);
        destroyed = true;
    }
};

template <class T>
class Cacheable : public CommonWithModel<T> {
public:
    void AttachCache(std::shared_ptr<CacheEntity<T>> cacheEntity) { entity = std::move(cacheEntity); }

    // Throws std::logic_error for an instance that no pool created.
    void Destroy() {
        if (!entity) throw std::logic_error(this->GetSignature() + " is not from an object pool");
        entity->Destroy();
    }

    std::shared_ptr<CacheEntity<T>> entity;
};

}  // namespace nf
