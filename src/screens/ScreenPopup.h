#pragma once
// The Popup of a screen's scene object. It opens and closes through the UI panel package, so a
// screen opened by MenusModule (a close button's Popup.Close, a tool) behaves like one opened
// by name: the same transition, the game held still, and the screen's own view filled with the
// model. Add it after the screen's view, which stays the object's first Common.
#include "framework/Popup.h"

namespace nf {

class ScreenPopup : public Popup {
public:
    using Common::Populate;
    void Show() override;
    void Hide() override;
    // Hands the model on to the screen's view.
    void Populate() override;
};

}  // namespace nf
