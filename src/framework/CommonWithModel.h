#pragma once
// A view whose model has one type T. Model() is null while there is no model and throws
// ModelTypeError when the model has another type. Models are held by value; share a record
// between a caller and a view with T = std::shared_ptr<Record>.
#include <any>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "framework/ClassName.h"
#include "framework/Common.h"

namespace nf {

class ModelTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class CommonWithModel : public Common, public PropagationTarget {
public:
    using Common::Populate;

    T* Model() { return Checked(std::any_cast<T>(&ModelObjectRef())); }
    const T* Model() const { return Checked(std::any_cast<T>(&GetModelObject())); }

    // The model held now (a fresh T when there is none, or one of another type), for a caller
    // that rewrites it and then calls Populate(): a pooled view shown again keeps the storage
    // of its last model instead of allocating a new one.
    T& ReusableModel() {
        if (T* held = std::any_cast<T>(&ModelObjectRef())) return *held;
        return ModelObjectRef().template emplace<T>();
    }

    // A T is shown; anything else just redraws the current model.
    void TakePropagation(const std::any& obj) override {
        if (obj.type() == typeid(T)) Populate(obj);
        else Populate();
    }

    void Propagate(T obj) { Common::Propagate(std::any(std::move(obj))); }

private:
    template <class P>
    P Checked(P value) const {
        if (!value && GetModelObject().has_value())
            throw ModelTypeError(GetSignature() + " expects a model of type " + ShortClassName(typeid(T)) +
                                 ", not " + ShortClassName(GetModelObject().type()));
        return value;
    }
};

}  // namespace nf
