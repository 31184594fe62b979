package org.modshelf.test;

import android.content.Intent;

/** Overloads of each kind; every member says in `chosen` which one ran. */
public class Overloads {
    public static String chosen = "";

    public Overloads() {
        chosen = "Overloads()";
    }

    public Overloads(String text) {
        chosen = "Overloads(String)";
    }

    public Overloads(Object object) {
        chosen = "Overloads(Object)";
    }

    public static void reset() {
        chosen = "";
    }

    public static void pick(Object o) {
        chosen = "pick(Object)";
    }

    public static void pick(CharSequence s) {
        chosen = "pick(CharSequence)";
    }

    public static void pick(String s) {
        chosen = "pick(String)";
    }

    public static void pick(Intent i) {
        chosen = "pick(Intent)";
    }

    public static void pair(String a, Object b) {
        chosen = "pair(String, Object)";
    }

    public static void pair(Object a, String b) {
        chosen = "pair(Object, String)";
    }

    public static void join(String one) {
        chosen = "join(String)";
    }

    public static void join(String... parts) {
        chosen = "join(String...) " + String.join("+", parts);
    }

    public static void count(int... numbers) {
        chosen = "count(int...) " + numbers.length;
    }

    public static int number() {
        chosen = "number()";
        return 7;
    }

    public static String echo(String text) {
        chosen = "echo(String)";
        return text;
    }

    public void own(Object o) {
        chosen = "own(Object)";
    }

    public void own(String s) {
        chosen = "own(String)";
    }

    public Overloads self() {
        chosen = "self()";
        return this;
    }
}
