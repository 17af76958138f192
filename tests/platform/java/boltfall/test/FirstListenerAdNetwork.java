package boltfall.test;

import boltfall.host.AdNetwork;
import com.quorvane.vendrix.AdListener;
import java.util.IdentityHashMap;
import java.util.Map;

/**
 * A network that keeps the first rewarded-video listener it is given and reports every later
 * video on it, as a host may: the listener is taken to be the game's one listener for the run.
 * It also counts how many different listener objects it was handed. Answers come from a
 * background thread.
 */
public final class FirstListenerAdNetwork implements AdNetwork {
  private AdListener kept;
  private final Map<AdListener, Boolean> seen = new IdentityHashMap<>();

  @Override
  public boolean isRewardedReady() {
    return true;
  }

  @Override
  public synchronized void showRewarded(String placement, AdListener listener) {
    if (kept == null) kept = listener;
    seen.put(listener, Boolean.TRUE);
  }

  @Override
  public boolean isInterstitialReady() {
    return false;
  }

  @Override
  public void showInterstitial(String placement, AdListener listener) {}

  @Override
  public void showBanner(AdListener listener) {}

  @Override
  public void hideBanner() {}

  public synchronized int listenersSeen() {
    return seen.size();
  }

  /** The video just shown is watched to its end: reward, then close, on the kept listener. */
  public void finishRewarded(String placement) throws InterruptedException {
    AdListener l;
    synchronized (this) {
      l = kept;
    }
    Thread t = new Thread(() -> {
      l.onUserEarnedReward(placement);
      l.onClose(placement);
    }, "ad-network");
    t.start();
    t.join();
  }
}
