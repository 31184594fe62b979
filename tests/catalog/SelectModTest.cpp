// The selection state driven the way buttons drive it: operations looked up in the registry by
// name and invoked on an instance the registry creates.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/catalog/SaveSkinFlags.h"
#include "app/catalog/SelectMod.h"
#include "platform/Registry.h"

using namespace app;

namespace {

// The defaults are the start state, so State{} serves both as the reset value and as the expected
// start. Flags left out as {} are all false.
struct State {
    int MOD = 1, SKIN = 1, skinDown = 1;
    std::array<bool, 6> flags{};
    friend bool operator==(const State&, const State&) = default;
};

// Lets a failed comparison print readable values; State{} gives "MOD=1 SKIN=1 skinDown=1
// flags=000000".
std::ostream& operator<<(std::ostream& os, const State& s) {
    os << "MOD=" << s.MOD << " SKIN=" << s.SKIN << " skinDown=" << s.skinDown << " flags=";
    for (bool f : s.flags) os << (f ? '1' : '0');
    return os;
}

// Index i stands for isSkin(i+1), so the order here must match State::flags: flags[3] is isSkin4.
bool* const kFlags[] = {&SaveSkinFlags::isSkin1, &SaveSkinFlags::isSkin2, &SaveSkinFlags::isSkin3,
                        &SaveSkinFlags::isSkin4, &SaveSkinFlags::isSkin5, &SaveSkinFlags::isSkin6};

State current() {
    State s{SelectMod::MOD, SelectMod::SKIN, SelectMod::skinDown, {}};
    for (int i = 0; i < 6; ++i) s.flags[i] = *kFlags[i];
    return s;
}

void set(const State& s) {
    SelectMod::MOD = s.MOD;
    SelectMod::SKIN = s.SKIN;
    SelectMod::skinDown = s.skinDown;
    for (int i = 0; i < 6; ++i) *kFlags[i] = s.flags[i];
}

// Read before any test runs: the values the process starts with.
const State kProcessStart = current();

// Throws on a missing class because a reference cannot be null; the test that asked then fails
// with this message.
const platform::ScriptClassInfo& select_mod() {
    const auto* info = platform::ScriptRegistry::instance().find("SelectMod");
    if (!info) throw std::runtime_error("SelectMod is not registered");
    return *info;
}

class SelectModTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test presses on a missing
        // instance.
        ASSERT_TRUE(select_mod().create);
        instance_ = select_mod().create();
        set(State{});
    }
    // The selection is in static members, which outlive the instance, so it has to be put back for
    // whatever test runs next.
    void TearDown() override { set(State{}); }

    // The asserts return only from this helper, not from the calling test, which goes on and
    // compares a state that the operation never changed. The kind is checked first because the
    // operation is invoked with an empty argument.
    void press(const std::string& op) {
        const auto* info = select_mod().operation(op);
        ASSERT_NE(info, nullptr) << op;
        ASSERT_EQ(info->arg, platform::OpArg::Kind::None) << op;
        info->invoke(*instance_, {});
    }

    std::unique_ptr<platform::Script> instance_;
};

TEST_F(SelectModTest, ProcessStartsWithEveryValueAtOneAndNoFlagSet) {
    // This copy was taken before any test, so neither SetUp nor an earlier press can have shaped
    // it.
    EXPECT_EQ(kProcessStart, State{});
    const auto& fields = select_mod().fields;
    ASSERT_EQ(fields.size(), 3u);
    const char* names[] = {"MOD", "SKIN", "skinDown"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fields[i].name, names[i]);
        EXPECT_EQ(fields[i].kind, platform::FieldKind::Int);
        EXPECT_TRUE(fields[i].is_static);
        EXPECT_FALSE(fields[i].read_only);
        // A null instance is enough to read a static field. The text is "1" because SetUp has just
        // reset the state.
        EXPECT_EQ(fields[i].text(nullptr), "1");
    }
}

// Each operation from a state where everything differs from what it writes: it changes its own
// field (and flag) and nothing else.
TEST_F(SelectModTest, EachOperationOverwritesOnlyItsOwnFieldAndFlag) {
    // No operation writes 7, so any write to a field shows. From here skin4 must give SKIN 4 and
    // no flag, while skin4Dow gives skinDown 4 and flags[3].
    const State start{7, 7, 7, {false, false, false, false, false, false}};
    const struct {
        const char* op;
        State after;
    } table[] = {
        {"mod1", {1, 7, 7, {}}},
        {"mod2", {2, 7, 7, {}}},
        {"mod3", {3, 7, 7, {}}},
        {"mod4", {4, 7, 7, {}}},
        {"skin1", {7, 1, 7, {}}},
        {"skin4", {7, 4, 7, {}}},
        {"skin5", {7, 5, 7, {}}},
        {"skin6", {7, 6, 7, {}}},
        {"skinDow1", {7, 7, 1, {true, false, false, false, false, false}}},
        {"skin2Dow", {7, 7, 2, {false, true, false, false, false, false}}},
        {"skin3Dow", {7, 7, 3, {false, false, true, false, false, false}}},
        {"skin4Dow", {7, 7, 4, {false, false, false, true, false, false}}},
        {"skin5Dow", {7, 7, 5, {false, false, false, false, true, false}}},
        {"skin6Dow", {7, 7, 6, {false, false, false, false, false, true}}},
    };
    std::vector<std::string> expected_ops;
    for (const auto& row : table) {
        SCOPED_TRACE(row.op);
        expected_ops.push_back(row.op);
        set(start);
        press(row.op);
        EXPECT_EQ(current(), row.after);
    }
    // Comparing the whole list in order makes an added, removed, renamed or reordered operation
    // fail, even if every row above passed.
    std::vector<std::string> ops;
    for (const auto& o : select_mod().operations) ops.push_back(o.name);
    EXPECT_EQ(ops, expected_ops) << "exactly these fourteen operations, in this order";
}

// The table above starts with all flags false and could not notice one being cleared, so here all
// start true.
TEST_F(SelectModTest, SkinDownloadsNeverClearAnotherFlag) {
    set({1, 1, 1, {true, true, true, true, true, true}});
    press("skin3Dow");
    EXPECT_EQ(current(), (State{1, 1, 3, {true, true, true, true, true, true}}));
}

// The fields keep the last value written while flags add up: skin2Dow then skin5Dow leaves
// skinDown at 5 with flags 2 and 5 both set. Likewise mod1 replaces mod4's value, but the flag
// from skin6Dow between them stays.
TEST_F(SelectModTest, Sequences) {
    const struct {
        std::vector<const char*> ops;
        State after;
    } table[] = {
        {{}, {1, 1, 1, {}}},
        {{"skin3Dow", "skin3Dow"}, {1, 1, 3, {false, false, true, false, false, false}}},
        {{"skin2Dow", "skin5Dow"}, {1, 1, 5, {false, true, false, false, true, false}}},
        {{"mod2", "skin4"}, {2, 4, 1, {}}},
        {{"mod4", "skin6Dow", "mod1"}, {1, 1, 6, {false, false, false, false, false, true}}},
    };
    for (const auto& row : table) {
        set(State{});
        std::string sequence;
        for (const char* op : row.ops) sequence += std::string(op) + " ";
        SCOPED_TRACE(sequence);
        for (const char* op : row.ops) press(op);
        EXPECT_EQ(current(), row.after);
    }
}

TEST_F(SelectModTest, RegistryRestoresTheSelectionToItsStartValues) {
    auto& registry = platform::ScriptRegistry::instance();
    // Has to come before the presses, since these are the values restored later; SetUp has made
    // them all 1.
    registry.snapshot_statics();
    press("mod3");
    press("skin5");
    press("skin4Dow");
    // Shows that the press reached the field, so the 1 expected after the restore is not just a
    // value that never changed.
    EXPECT_EQ(select_mod().field("MOD")->text(nullptr), "3");
    registry.restore_statics();
    EXPECT_EQ(SelectMod::MOD, 1);
    EXPECT_EQ(SelectMod::SKIN, 1);
    EXPECT_EQ(SelectMod::skinDown, 1);
}

}  // namespace
