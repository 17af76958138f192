package android.os;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Test double of Android's vibrator: each call is written down, as text. */
public class Vibrator {
  private final List<String> calls = new ArrayList<>();

  public void vibrate(long milliseconds) {
    calls.add("vibrate " + milliseconds);
  }

  public void vibrate(long[] pattern, int repeat) {
    calls.add("vibrate " + Arrays.toString(pattern) + " " + repeat);
  }

  public void vibrate(VibrationEffect effect) {
    calls.add("vibrate effect " + effect);
  }

  public void cancel() {
    calls.add("cancel");
  }

  /** Not Android's: the calls so far, one a line. */
  public String calls() {
    return String.join("\n", calls);
  }
}
