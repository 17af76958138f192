package com.quorvane.vendrix;

/**
 * What the game listens on for the results of its ad requests. The activity passes the listener
 * it was given with a request to the ad network, which may call it on any thread; the game's side
 * hands each call to its main thread before acting on it.
 */
public interface AdListener {
  void onShow(String placement);

  void onShowFailed(String placement, int code, String msg);

  void onClose(String placement);

  void onClick(String placement);

  void onAdImpression(String placement);

  void onUserEarnedReward(String placement);

  void onBannerFailedToLoad(int code, String message);

  void onBannerLoaded();

  void onBannerOpened();
}
