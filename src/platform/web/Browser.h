#pragma once
// What the page offers the program: its persistent data folder, a new tab for links, the frame
// loop the browser drives, and the back gesture. Browser build only.
#include <functional>
#include <string>

namespace engine::web {

// Mounted on the browser's IndexedDB by the page before main runs, with the saved files in it.
constexpr const char* kDataFolder = "/save";
constexpr const char* kAssetFolder = "/assets";

// Copies the data folder to IndexedDB. Copies run one at a time, in one IndexedDB transaction
// each, so a page closed half-way keeps the previous complete copy; a request made while one
// runs is folded into a single copy after it.
void PersistData();
// Opens an http or https address in a new tab, without giving it a handle on this page.
bool OpenInNewTab(const std::string& url);

// `frame` runs once per display refresh with the seconds since the previous one. It stops
// while the tab is hidden and goes on when the tab is shown again. Returns at once; the
// callback lives for the page.
void StartFrameLoop(std::function<void(double seconds)> frame);
// Called with false when the tab is hidden or the page is being left (before the frames
// stop), true when it is shown again (before they go on); once per change. Runs from the
// browser's own event.
void OnVisibilityChange(std::function<void(bool visible)> listener);
// The browser's back gesture arrives as the Back key, and the page stays where it is.
void RouteBackGestureToBackKey();

}  // namespace engine::web
