package boltfall.test;

import android.app.Activity;

/** A host activity built against an older contract: it can say whether a video is ready, nothing more. */
public final class IncompleteActivity extends Activity {
  public boolean isRvReady() {
    return true;
  }
}
