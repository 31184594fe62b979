// Strings cross the bridge unchanged both ways, whatever their characters.

#include "tests/java/JvmFixture.h"

using platform::JavaClass;
using platform::JavaException;

namespace {

class JniStringsTest : public JvmTest {};

TEST_F(JniStringsTest, EveryCharacterCrossesBothWays) {
    // Java's own UTF-8 of every scalar value, read without the bridge.
    JNIEnv* e = env();
    jclass texts_class = raw_class("org.modshelf.test.Texts");
    jfieldID f = e->GetStaticFieldID(texts_class, "EVERY_UTF8", "[B");
    auto bytes = static_cast<jbyteArray>(e->GetStaticObjectField(texts_class, f));
    std::string utf8(std::size_t(e->GetArrayLength(bytes)), '\0');
    e->GetByteArrayRegion(bytes, 0, jsize(utf8.size()), reinterpret_cast<jbyte*>(utf8.data()));
    e->DeleteLocalRef(bytes);
    e->DeleteLocalRef(texts_class);
    // The scalar values need 128 + 1920*2 + 61440*3 + 1048576*4 = 4,382,592 bytes in UTF-8, so an
    // empty or badly shortened array stops the test here instead of letting the comparisons below
    // pass on little data.
    ASSERT_GT(utf8.size(), 4000000u);

    JavaClass texts("org.modshelf.test.Texts");
    EXPECT_TRUE(texts.get_static_string("EVERY") == utf8) << "Java to the app";
    texts.call_static("check", {utf8});
    EXPECT_EQ(texts.get_static_string("verdict"), "same") << "the app to Java";
}

TEST_F(JniStringsTest, TheHardCasesArriveAsJavaHoldsThem) {
    JavaClass texts("org.modshelf.test.Texts");
    // The NUL row gives its length of 10 because a plain literal would end at the NUL, after 3
    // characters. The last row holds the highest three-byte and four-byte characters: 7 bytes of
    // UTF-8 become 3 UTF-16 units, the last two a surrogate pair.
    struct Case {
        std::string utf8;
        std::u16string java;
    } cases[] = {
        {"", u""},
        {std::string("nul\0inside", 10), std::u16string(u"nul\0inside", 10)},
        {"ملف الإضافة", u"ملف الإضافة"},
        {"😀 and 𝄞", u"😀 and 𝄞"},
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\uFFFF\U0010FFFF"},
    };
    for (const auto& c : cases) {
        texts.call_static("keep", {c.utf8});
        // Read with plain JNI first, so that two opposite errors in the bridge cannot cancel out
        // in the round trip checked next.
        EXPECT_EQ(raw_static_string("org.modshelf.test.Texts", "received"), c.java) << c.utf8;
        EXPECT_EQ(texts.get_static_string("received"), c.utf8);
    }
    // A surrogate without its partner has no UTF-8 form: it becomes U+FFFD.
    EXPECT_EQ(texts.get_static_string("LONE"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST_F(JniStringsTest, TextThatIsNotUtf8IsRefusedBeforeJavaSeesIt) {
    JavaClass texts("org.modshelf.test.Texts");
    texts.call_static("keep", {"before"});
    try {
        // E9 opens a three-byte sequence in UTF-8 and nothing follows it. Three letters stand
        // before it, hence byte 3 counted from zero.
        texts.call_static("keep", {std::string("caf\xE9")});
        ADD_FAILURE() << "Latin-1 text was passed on";
    } catch (const JavaException& e) {
        EXPECT_EQ(std::string(e.what()), "argument 1 of org.modshelf.test.Texts.keep is not valid UTF-8 (byte 3)");
    }
    EXPECT_EQ(texts.get_static_string("received"), "before");
}

}  // namespace
