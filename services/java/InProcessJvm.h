#pragma once

// Starts a JVM inside this process through the JNI invocation API. libjvm is loaded with
// dlopen when a JVM is asked for, so nothing links against it and a host that never asks runs
// without a Java installation.

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace services::java {

struct JvmSettings {
    std::vector<std::string> class_path;  // folders and jars
    std::vector<std::string> options;     // further options for the JVM ("-Dname=value", "-Xcheck:jni")
    // Receives everything the JVM itself prints (warnings, the JNI checker's reports); null: stderr.
    jint(JNICALL* print)(FILE* stream, const char* format, va_list args) = nullptr;
};

// libjvm of the JDK or JRE in $JAVA_HOME, else /usr/lib/jvm/default-java, else the newest
// /usr/lib/jvm/java-N-openjdk-*. Throws platform::JavaException naming every place looked at.
std::string find_libjvm();

// Starts the process's JVM and returns it; the calling thread is attached to it. A process has
// at most one JVM and cannot start another after it ends: a second call throws
// platform::JavaException, as does a libjvm that cannot be found, loaded or started.
JavaVM* start_jvm(const JvmSettings& settings);

}  // namespace services::java
