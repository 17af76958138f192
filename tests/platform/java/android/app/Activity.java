package android.app;

import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * Test double of Android's activity: the system services the game asks for, and a UI thread of
 * its own, named "ui", that runs what is posted to it in order.
 */
public class Activity {
  private final Map<String, Object> services = new HashMap<>();
  private final ExecutorService uiThread = Executors.newSingleThreadExecutor(action -> {
    Thread t = new Thread(action, "ui");
    t.setDaemon(true);
    return t;
  });

  public Object getSystemService(String name) {
    return services.get(name);
  }

  public final void runOnUiThread(Runnable action) {
    uiThread.execute(action);
  }

  /** Not Android's: how a test puts a service in place. */
  public void putSystemService(String name, Object service) {
    services.put(name, service);
  }

  /** Not Android's: waits until everything posted to the UI thread so far has run. */
  public void awaitUiThread() throws Exception {
    uiThread.submit(() -> {}).get(10, TimeUnit.SECONDS);
  }
}
