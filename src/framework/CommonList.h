#pragma once
// A row of child views, one per item of the list model. The item template's root carries a
// CommonWithModel<T>, which is populated with its item.
//
//   auto* list = object->AddComponent<CommonList<Quest>>(questRowTemplate);
//   list->Populate(std::vector<Quest>{...});
#include <stdexcept>
#include <vector>

#include "framework/CommonWithModel.h"
#include "framework/SceneObjects.h"
#include "platform/Engine.h"

namespace nf {

template <class T>
class CommonList : public CommonWithModel<std::vector<T>> {
public:
    using Common::Populate;

    CommonList() = default;
    explicit CommonList(engine::Template rowTemplate) : itemTemplate(std::move(rowTemplate)) {}

    // The row view; set it before the component wakes (constructor or inside a template).
    engine::Template itemTemplate;

    void Awake() override {
        if (!itemTemplate) throw std::logic_error(this->GetSignature() + ": the child template is missing");
    }

    void Populate() override {
        engine::GameObject& node = this->gameObject();
        GameUtils::RemoveChildren(node);
        const std::vector<T>* items = this->Model();
        if (!items) return;
        for (const T& item : *items) {
            engine::GameObject* row = this->engine().Instantiate(itemTemplate, &node);
            auto* view = row ? row->template GetComponent<CommonWithModel<T>>() : nullptr;
            if (!view)
                throw std::logic_error(this->GetSignature() + ": the child template has no view for its item");
            view->Populate(ModelObject(item));
        }
    }
};

}  // namespace nf
