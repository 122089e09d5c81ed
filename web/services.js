// The cloud store's bearer token reaches the game as on the desktop, in its environment. It
// comes from this tab's session storage (where the page that signed the player in left it),
// never from the address, which ends up in the history and in server logs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var token = null;
  try {
    token = sessionStorage.getItem("nebulaFleet.cloudToken");
  } catch (e) {
    // Storage refused (some private windows): no token, so the cloud store refuses the game.
  }
  if (token) ENV.NEBULA_CLOUD_TOKEN = token;
});
