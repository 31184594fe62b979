// `expect announced` over the record a screen keeps: its marks count from the first announcement
// heard, so a record whose oldest part was dropped is read from where it starts.

#include <gtest/gtest.h>

#include <sstream>

#include "hosts/common/AppEnvironment.h"
#include "hosts/common/Options.h"
#include "hosts/headless/Session.h"
#include "hosts/headless/SessionScript.h"

namespace {

using hosts::headless::Session;

engine::Announcement said(const char* text) {
    engine::Announcement a;
    a.text = text;
    return a;
}

struct Announced : ::testing::Test {
    hosts::common::Options options =
        hosts::common::parse_options({"--headless", "--script", "-", "--content", MODSHELF_BUILD_ASSETS, "--assets",
                                      MODSHELF_BUILD_ASSETS "/streaming"});
    hosts::common::AppEnvironment env{options, true};
    engine::Heard heard;
    std::ostringstream out;

    int run(const std::string& script) {
        Session::Screen screen;
        screen.announcements = [this] { return heard; };
        Session session(env, out, std::move(screen));
        return session.run(hosts::headless::parse_session(script, "test"));
    }
};

TEST_F(Announced, MarksCountFromTheFirstHeardWhenTheOldestWereDropped) {
    heard = {2000, {said("Add-ons"), said("Install complete"), said("Add-ons")}};
    EXPECT_EQ(run("expect announced \"Install complete\"\nexpect announced \"Add-ons\"\n"), 0) << out.str();
    // After its match, only what came later counts: one "Install complete" matches once.
    EXPECT_EQ(run("expect announced \"Install complete\"\nexpect announced \"Install complete\"\n"), 1);
    EXPECT_NE(out.str().find("heard\n    Add-ons"), std::string::npos) << out.str();
}

TEST_F(Announced, AMarkInWhatWasDroppedLooksFromTheStartOfTheRecord) {
    heard = {0, {said("Your privacy"), said("Add-ons")}};
    Session::Screen screen;
    screen.announcements = [this] { return heard; };
    Session session(env, out, std::move(screen));
    session.step(*hosts::headless::parse_line("expect announced \"Add-ons\"", 1, "test"));
    heard = {5000, {said("Reward earned!")}};  // everything up to the mark dropped since
    session.step(*hosts::headless::parse_line("expect announced \"Reward earned!\"", 2, "test"));
    EXPECT_EQ(session.result(), 0) << out.str();
}

}  // namespace
