package android.app;

import java.util.HashMap;
import java.util.Map;

/** Test double of Android's activity: only the system services the game asks for. */
public class Activity {
  private final Map<String, Object> services = new HashMap<>();

  public Object getSystemService(String name) {
    return services.get(name);
  }

  /** Not Android's: how a test puts a service in place. */
  public void putSystemService(String name, Object service) {
    services.put(name, service);
  }
}
