package boltfall.test;

import com.quorvane.vendrix.AdListener;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;

/**
 * Many host threads calling one listener at once: thread k reports onShowFailed("k", i, "") for
 * i = 0, 1, 2 ... in order. All threads are released together, so their calls interleave.
 */
public final class ListenerFlood {
  private ListenerFlood() {}

  public static void run(AdListener listener, int threadCount, int callsPerThread) throws InterruptedException {
    CountDownLatch start = new CountDownLatch(1);
    List<Thread> threads = new ArrayList<>();
    for (int k = 0; k < threadCount; ++k) {
      String name = Integer.toString(k);
      Thread t = new Thread(() -> {
        try {
          start.await();
        } catch (InterruptedException e) {
          return;
        }
        for (int i = 0; i < callsPerThread; ++i) listener.onShowFailed(name, i, "");
      }, "host-" + k);
      threads.add(t);
      t.start();
    }
    start.countDown();
    for (Thread t : threads) t.join();
  }
}
