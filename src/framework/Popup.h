#pragma once
// A screen shown on top of the others. It stays in the scene while closed, only deactivated;
// MenusModule shows, fills and hides it by the name of its scene object.
#include <string>

#include "framework/Common.h"

namespace nf {

class IPopup {
public:
    virtual ~IPopup() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual std::string GetName() const = 0;
};

class Popup : public Common, public IPopup {
public:
    using Common::Populate;

    // Last among its siblings, so it is drawn above them, then active.
    void Show() override;
    void Hide() override;
    // Closes the top popup of MenusModule (a close button binds to this).
    void Close();
    std::string GetName() const override;
};

}  // namespace nf
