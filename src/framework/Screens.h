#pragma once
// The one way the game opens and closes its screens. A screen is a scene object registered
// with the UI panel package under its name (gameplay/ScreenNames.h): the package opens it with
// its transition, which activates it, and then the view on it (its first Common) is filled with
// the model, once per opening. Opening another popup closes the current one first.
//   Screens::Open(screen::kLocked, std::int32_t{12});
//   Screens::Close(*this);   // from the screen itself: only while it is the current popup
// Main thread only.
#include <stdexcept>
#include <string>

#include "framework/Common.h"
#include "platform/GameObject.h"

namespace nf::Screens {

// The element has no active scene object after opening, or that object carries no view.
class MissingViewError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Opens the popup `name` and fills its view with `model`; throws MissingViewError.
void Open(const std::string& name, ModelObject model = {});
// The same, for callers that must go on whatever happens (a button, a sequence behind the
// curtain): a screen that cannot open is an error line in every build. True when it opened.
bool TryOpen(const std::string& name, ModelObject model = {});
// Opens the popup `name` as it stands, for a dialog its owner fills itself.
bool OpenAsIs(const std::string& name);
// The side menu `name` (a speech bubble), filled like a popup; throws MissingViewError.
void OpenSideMenu(const std::string& name, ModelObject model = {});
// Opens the side menu `name` and gives its view unfilled, for a caller that rewrites the
// view's kept model; throws MissingViewError as OpenSideMenu does.
Common& OpenSideMenuView(const std::string& name);
// The menu `name` (the in-game HUD); no view is filled.
bool OpenMenu(const std::string& name);

// A panel group (the reward popover) is drawn above the HUD, beside any popup, and filled with
// `model` when it carries a view. An object the panels do not know is simply activated.
void ShowGroup(engine::GameObject& group, ModelObject model = {});
void HideGroup(engine::GameObject& group);

// Closes the current popup, whichever it is.
void Close();
// Closes the current popup only when it is `screen`'s: an answer that arrives late (an
// advertisement) must not close a screen opened meanwhile.
void Close(const Common& screen);
void CloseSideMenu();

// The open popup, or null (also while it plays its closing transition).
engine::GameObject* Current();
// Whether the open popup is the one named `name`.
bool IsCurrent(const std::string& name);
engine::GameObject* CurrentSideMenu();

}  // namespace nf::Screens
