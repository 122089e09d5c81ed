#pragma once
// Recycles instances of one template per path: Create hands out the first pooled instance in
// creation order, or builds a new one; instances go back with Cacheable::Destroy or Clear.
//
//   ObjectCache<BulletModel> bullets;
//   auto* bullet = bullets.Create("Ships\\Bullets\\laser", model, field);
//   bullet->Destroy();   // hidden, reused by the next Create of that path
//
// A reused instance keeps its parent, position and state from its last use. An instance that
// was destroyed some other way is forgotten by the pool, never handed out again.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Cacheable.h"
#include "framework/GameAssets.h"
#include "platform/Engine.h"
#include "values/HashTable.h"

namespace nf {

template <class T>
class ObjectCache {
public:
    using Entry = std::shared_ptr<CacheEntity<T>>;

    // Throws std::runtime_error when there is no template at `path` and std::logic_error when
    // its root has no Cacheable<T>.
    Cacheable<T>* Create(const std::string& path, T model, engine::GameObject* parent) {
        std::vector<Entry>& list = cache[path];
        Cacheable<T>* component = Reuse(list);
        if (!component) component = Build(path, parent, list);
        component->ReusableModel() = std::move(model);
        component->Populate();
        return component;
    }

    // Returns every instance of every path to the pool; nothing is destroyed.
    void Clear() {
        for (auto& [path, list] : cache)
            for (const Entry& entry : list) entry->Destroy();
    }

    // The instances made for `path` so far, in creation order.
    const std::vector<Entry>& Entries(const std::string& path) const {
        static const std::vector<Entry> kNone;
        const std::vector<Entry>* list = cache.Find(path);
        return list ? *list : kNone;
    }

    HashTable<std::string, std::vector<Entry>> cache;

private:
    // An instance destroyed outside the pool (with its parent, say) is dropped from the list, so
    // one stray destroy never stops that path from firing again.
    static Cacheable<T>* Reuse(std::vector<Entry>& list) {
        std::erase_if(list, [](const Entry& entry) { return !entry->obj || entry->obj->gameObject().IsDestroying(); });
        for (const Entry& entry : list) {
            if (!entry->destroyed) continue;
            Cacheable<T>* component = entry->obj.get();
            component->gameObject().SetActive(true);
            entry->destroyed = false;
            return component;
        }
        return nullptr;
    }

    static Cacheable<T>* Build(const std::string& path, engine::GameObject* parent, std::vector<Entry>& list) {
        engine::Engine& engine = engine::Engine::Current();
        engine::GameObject* instance = GameAssets::Catalogue().Instantiate(engine, path, parent);
        if (!instance) throw std::runtime_error("No template to pool at " + path);
        auto* component = instance->GetComponent<Cacheable<T>>();
        if (!component) {
            engine.Destroy(instance);
            throw std::logic_error("The template " + path + " has no pooled view on its root");
        }
        auto entry = std::make_shared<CacheEntity<T>>(component);
        component->AttachCache(entry);
        list.push_back(std::move(entry));
        return component;
    }
};

}  // namespace nf
