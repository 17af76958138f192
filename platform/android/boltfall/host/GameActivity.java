package boltfall.host;

import android.app.Activity;
import boltfall.engine.GamePlayer;
import com.quorvane.vendrix.AdListener;

/**
 * The game's activity and the ad methods the game calls on it by name. The game calls them on its
 * own thread (SDL's game thread, not Android's UI thread) and waits for them, so each show request
 * is posted to the UI thread, where ad SDKs expect their calls, and returns at once; results go
 * back through the listener that came with the request, from any thread. The readiness queries
 * answer on the game's thread, so a network must answer them safely from there. Without a network
 * nothing is ready, and a show request fails through its listener, so the game never waits for an
 * answer that cannot come.
 */
public class GameActivity extends Activity {
  private volatile AdNetwork network;

  /** Publishes this activity to the engine; the application calls it when the activity is created. */
  public void publish() {
    GamePlayer.currentActivity = this;
  }

  /** Withdraws this activity, when it is destroyed. */
  public void withdraw() {
    if (GamePlayer.currentActivity == this) GamePlayer.currentActivity = null;
  }

  public void setAdNetwork(AdNetwork network) {
    this.network = network;
  }

  public boolean isRvReady() {
    AdNetwork n = network;
    return n != null && n.isRewardedReady();
  }

  public void ShowRvAd(String placement, AdListener listener) {
    runOnUiThread(() -> {
      AdNetwork n = network;
      if (n == null) listener.onShowFailed(placement, -1, "no ad network");
      else n.showRewarded(placement, listener);
    });
  }

  public boolean isInterstitialReady() {
    AdNetwork n = network;
    return n != null && n.isInterstitialReady();
  }

  public void ShowInterAd(String placement, AdListener listener) {
    runOnUiThread(() -> {
      AdNetwork n = network;
      if (n == null) listener.onShowFailed(placement, -1, "no ad network");
      else n.showInterstitial(placement, listener);
    });
  }

  public void ShowBanner(AdListener listener) {
    runOnUiThread(() -> {
      AdNetwork n = network;
      if (n == null) listener.onBannerFailedToLoad(-1, "no ad network");
      else n.showBanner(listener);
    });
  }

  public void HideBanner() {
    runOnUiThread(() -> {
      AdNetwork n = network;
      if (n != null) n.hideBanner();
    });
  }
}
