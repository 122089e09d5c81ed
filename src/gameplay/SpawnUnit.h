#pragma once
// Making a unit from its template on the field, for the parts that spawn ships and enemies.
#include <string>

#include "framework/GameAssets.h"
#include "gameplay/Gameplay.h"
#include "platform/GameObject.h"

namespace nf {

// The template `name` under `folder`, made as a child of the field. Null, with nothing left
// behind, when the template is missing or holds no T.
template <class T>
T* SpawnUnit(Gameplay& field, const std::string& name, const std::string& folder) {
    engine::Template made = GameAssets::LoadTemplate(name, folder);
    if (!made) return nullptr;
    engine::GameObject* object = field.engine().Instantiate(made, &field.gameObject());
    T* unit = object->GetComponent<T>();
    if (!unit) field.engine().Destroy(object);
    return unit;
}

}  // namespace nf
