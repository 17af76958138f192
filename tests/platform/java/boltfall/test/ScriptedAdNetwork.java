package boltfall.test;

import boltfall.host.AdNetwork;
import com.quorvane.vendrix.AdListener;
import java.util.ArrayList;
import java.util.List;

/**
 * An ad network whose stock the test sets and whose answers the test sends, always from a
 * background thread, as a real network does. Every request is written down.
 */
public final class ScriptedAdNetwork implements AdNetwork {
  public volatile boolean rewardedReady;
  public volatile boolean interstitialReady;
  private final List<String> requests = new ArrayList<>();
  private final List<String> requestThreads = new ArrayList<>();
  private final List<Thread> threads = new ArrayList<>();
  private volatile AdListener rewardedListener;
  private final List<AdListener> rewardedShowings = new ArrayList<>();
  private volatile AdListener interstitialListener;
  private volatile AdListener bannerListener;

  @Override
  public boolean isRewardedReady() {
    return rewardedReady;
  }

  @Override
  public synchronized void showRewarded(String placement, AdListener listener) {
    requests.add("showRewarded " + placement);
    requestThreads.add(Thread.currentThread().getName());
    rewardedListener = listener;
    rewardedShowings.add(listener);
  }

  @Override
  public boolean isInterstitialReady() {
    return interstitialReady;
  }

  @Override
  public synchronized void showInterstitial(String placement, AdListener listener) {
    requests.add("showInterstitial " + placement);
    requestThreads.add(Thread.currentThread().getName());
    interstitialListener = listener;
  }

  @Override
  public synchronized void showBanner(AdListener listener) {
    requests.add("showBanner");
    requestThreads.add(Thread.currentThread().getName());
    bannerListener = listener;
  }

  @Override
  public synchronized void hideBanner() {
    requests.add("hideBanner");
    requestThreads.add(Thread.currentThread().getName());
  }

  public synchronized String requests() {
    return String.join("\n", requests);
  }

  /** The names of the threads the requests came on, one a line. */
  public synchronized String requestThreads() {
    return String.join("\n", requestThreads);
  }

  /** The rewarded video ends: the reward and the close, in the order asked, from one thread. */
  public void finishRewarded(String placement, boolean closeFirst) {
    AdListener l = rewardedListener;
    start(() -> {
      if (closeFirst) l.onClose(placement);
      l.onUserEarnedReward(placement);
      if (!closeFirst) l.onClose(placement);
    });
  }

  /** A report on the rewarded video shown as number {@code showing} (from 0), however late. */
  public void closeShowing(int showing, String placement) {
    AdListener l = showingListener(showing);
    start(() -> l.onClose(placement));
  }

  public void rewardShowing(int showing, String placement) {
    AdListener l = showingListener(showing);
    start(() -> l.onUserEarnedReward(placement));
  }

  private synchronized AdListener showingListener(int showing) {
    return rewardedShowings.get(showing);
  }

  public void failRewarded(String placement, int code, String message) {
    AdListener l = rewardedListener;
    start(() -> l.onShowFailed(placement, code, message));
  }

  /** Everything an interstitial and a banner can report, impressions and clicks included. */
  public void reportInterstitialAndBanner(String placement) {
    AdListener inter = interstitialListener;
    AdListener banner = bannerListener;
    start(() -> {
      inter.onShow(placement);
      inter.onAdImpression(placement);
      inter.onClick(placement);
      inter.onClose(placement);
      banner.onBannerLoaded();
      banner.onBannerOpened();
      banner.onAdImpression("banner");
      banner.onClick("banner");
      banner.onBannerFailedToLoad(3, "no fill");
    });
  }

  /** Waits for every answer sent so far to have been made. */
  public void awaitAnswers() throws InterruptedException {
    List<Thread> started;
    synchronized (this) {
      started = new ArrayList<>(threads);
      threads.clear();
    }
    for (Thread t : started) t.join();
  }

  private synchronized void start(Runnable answer) {
    Thread t = new Thread(answer, "ad-network");
    threads.add(t);
    t.start();
  }
}
