package android.content;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The desktop's edition of the platform's intent: the members the app calls, with the platform's
 * overloads of putExtra so that a caller's choice among them matters. Each intent remembers the
 * members called on it, with the overload taken (see calls()).
 */
public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final String EXTRA_INTENT = "android.intent.extra.INTENT";
    public static final String EXTRA_TITLE = "android.intent.extra.TITLE";

    private String action;
    private String type;
    private final Map<String, Object> extras = new LinkedHashMap<>();
    private final List<String> calls = new ArrayList<>();

    public Intent() {
        calls.add("Intent()");
    }

    public Intent(String action) {
        this.action = action;
        calls.add("Intent(String " + action + ")");
    }

    public Intent setAction(String action) {
        this.action = action;
        calls.add("setAction(String " + action + ")");
        return this;
    }

    public String getAction() {
        return action;
    }

    public Intent setType(String type) {
        this.type = type;
        calls.add("setType(String " + type + ")");
        return this;
    }

    public String getType() {
        return type;
    }

    private Intent put(String overload, String name, Object value) {
        extras.put(name, value);
        calls.add("putExtra(String, " + overload + " " + name + "=" + value + ")");
        return this;
    }

    public Intent putExtra(String name, String value) {
        return put("String", name, value);
    }

    public Intent putExtra(String name, CharSequence value) {
        return put("CharSequence", name, value);
    }

    public Intent putExtra(String name, String[] value) {
        return put("String[]", name, value == null ? null : String.join(",", value));
    }

    public Intent putExtra(String name, java.io.Serializable value) {
        return put("Serializable", name, value);
    }

    public Intent putExtra(String name, Intent value) {
        return put("Intent", name, value);
    }

    public Intent putExtra(String name, int value) {
        return put("int", name, value);
    }

    public Intent putExtra(String name, boolean value) {
        return put("boolean", name, value);
    }

    public String getStringExtra(String name) {
        Object value = extras.get(name);
        return value instanceof String ? (String) value : null;
    }

    public CharSequence getCharSequenceExtra(String name) {
        Object value = extras.get(name);
        return value instanceof CharSequence ? (CharSequence) value : null;
    }

    public Intent getIntentExtra(String name) {
        Object value = extras.get(name);
        return value instanceof Intent ? (Intent) value : null;
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        Intent chooser = new Intent(ACTION_CHOOSER);
        chooser.extras.put(EXTRA_INTENT, target);
        chooser.extras.put(EXTRA_TITLE, title);
        chooser.calls.add("createChooser(Intent, CharSequence " + title + ")");
        return chooser;
    }

    /** The members called on this intent, in order, one a line. */
    public String calls() {
        return String.join("\n", calls);
    }

    @Override
    public String toString() {
        StringBuilder s = new StringBuilder("Intent { act=").append(action);
        if (type != null) s.append(" typ=").append(type);
        if (!extras.isEmpty()) s.append(" extras=").append(extras);
        return s.append(" }").toString();
    }
}
