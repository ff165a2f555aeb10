// The dealings with the host activity that several screens have in common.
#pragma once

namespace app {

class MyApp;

/// The back key ends the application.
void bindBackKey(MyApp& app);
/// Keeps the social account's id and its friends as the host tells them. Its name, which comes last and
/// starts the sign-in or the linking, is for each screen to bind.
void bindSocialAccount(MyApp& app);
/// A share that went out earns its reward.
void bindShareReward(MyApp& app);

/// The game account stays signed in.
void signOutOfSocialNetwork(MyApp& app);

}  // namespace app
