#pragma once

class ICOPlatform;

// Publishes "exit" on the root publisher's exit channel, so that the singletons of every
// library free themselves before the platform library unloads. Answers false, having
// published nothing, when the platform has no event system, root or exit channel.
bool PublishExit(ICOPlatform* platform);
