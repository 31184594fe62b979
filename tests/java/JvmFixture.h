#pragma once

// The JVM of the test process, started on first use with the JNI checker on (-Xcheck:jni); what
// the JVM prints is collected, and a test fails if the checker reported anything during it.
// Each test gets a JniBridge of its own over a fresh class loader holding the test classes (so
// Java statics start afresh), installed as the platform's bridge, with an engine runtime and the
// local file system for the app's scripts. The test classes are not on the JVM's class path:
// only that loader finds them.

#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "services/files/LocalFileSystem.h"
#include "services/java/JniBridge.h"

class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    JNIEnv* env() const { return bridge->env(); }
    // Through this test's loader, with plain JNI (independent of the bridge under test).
    jclass raw_class(const std::string& name);
    // A static String field, as the JVM holds it (UTF-16).
    std::u16string raw_static_string(const std::string& cls, const std::string& field);
    // The result of a static method "String NAME()" as UTF-8 (the test classes' logs are ASCII
    // unless a test says otherwise).
    std::string raw_static_call_string(const std::string& cls, const std::string& method);
    jint raw_static_call_int(const std::string& cls, const std::string& method);
    // Everything the JVM printed since the test began.
    static std::string jvm_output();

    std::unique_ptr<services::java::JniBridge> bridge;
    jobject loader = nullptr;   // global
    std::filesystem::path dir;  // a folder of this test's own

private:
    std::unique_ptr<engine::Runtime> runtime_;
    services::files::LocalFileSystem files_{engine::Trace::instance()};
};
