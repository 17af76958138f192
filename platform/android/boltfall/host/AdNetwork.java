package boltfall.host;

import com.quorvane.vendrix.AdListener;

/**
 * The ad network the activity serves ads from. Which network it is, and how it loads and caches
 * its ads, is the host's own business; the game only sees the activity's six ad methods. The show
 * and hide calls come on the UI thread; the readiness queries come on the game's thread and must
 * be safe there.
 */
public interface AdNetwork {
  boolean isRewardedReady();

  void showRewarded(String placement, AdListener listener);

  boolean isInterstitialReady();

  void showInterstitial(String placement, AdListener listener);

  void showBanner(AdListener listener);

  void hideBanner();
}
