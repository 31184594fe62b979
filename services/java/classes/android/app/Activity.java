package android.app;

import android.content.ActivityNotFoundException;
import android.content.Intent;

/** The desktop's edition of the platform's activity: on its own it handles no intent. */
public class Activity {
    public void startActivity(Intent intent) {
        throw new ActivityNotFoundException("No Activity found to handle " + intent);
    }
}
