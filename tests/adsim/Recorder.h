/*
 * Lets a test drive the ad simulator on a clock of its own and read what happened as plain text.
 * make() builds the simulator and the recorder and must come first; start_sdk() is needed only for
 * ad reports. run_to() advances the simulator frame by frame, and the main queue, drained after
 * each step, calls the recorder, which turns every report into a line. take() hands over the lines
 * gathered since the last take, and ads_trace() gives the calls the simulator traced.
 */
#pragma once

// Test fixture: a simulator installed as the platform's ad SDK, a listener that records every
// report with the thread it arrived on, and frames that advance the clock and drain the
// main-thread queue as a host does.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainQueue.h"
#include "engine/Trace.h"
#include "platform/AdSdk.h"
#include "services/adsim/Simulator.h"

namespace adsim_test {

// One object implements all six listener interfaces, so reports from different sources end up in a
// single list and their order can be compared.
class Recorder final : public platform::PermissionListener,
                       public platform::ConsentInfoListener,
                       public platform::ConsentFormListener,
                       public platform::BannerListener,
                       public platform::InterstitialListener,
                       public platform::RewardedVideoListener {
public:
    std::vector<std::string> got;
    // Grows with each report and is not emptied by take(), so it covers the whole life of the
    // recorder.
    std::vector<std::thread::id> threads;
    // The latest record delivered, by a consent update or by a closing form.
    platform::ConsentRecord record;

    void note(std::string s) {
        got.push_back(std::move(s));
        threads.push_back(std::this_thread::get_id());
    }
    bool has(const std::string& report) const { return std::find(got.begin(), got.end(), report) != got.end(); }
    void on_write_external_storage_response(int r) override { note("storage " + std::to_string(r)); }
    void on_access_coarse_location_response(int r) override { note("location " + std::to_string(r)); }
    void on_consent_info_updated(platform::ConsentRecord c) override {
        // The status is read from the record, so a report without one must not come through here.
        record = c;
        note("consent-info updated " + std::string(platform::name_of(c->status())));
    }
    void on_failed_to_update_consent_info(std::optional<platform::ConsentError> e) override {
        note(e ? "consent-info failed " + std::to_string(e->code) + " " + e->reason : "consent-info failed");
    }
    void on_consent_form_loaded() override { note("form loaded"); }
    // Only the reason is noted; the code of a form error does not show in the text.
    void on_consent_form_error(const platform::ConsentError& e) override { note("form error " + e.reason); }
    void on_consent_form_opened() override { note("form opened"); }
    void on_consent_form_closed(platform::ConsentRecord c) override {
        record = c;
        note("form closed " + std::string(platform::name_of(c->status())));
    }
    // The flag is left out of the text, so a comparison of reports cannot notice it; the rewarded
    // "loaded" report does the same.
    void on_banner_loaded(int h, bool) override { note("banner loaded " + std::to_string(h)); }
    void on_banner_failed_to_load() override { note("banner failed-to-load"); }
    void on_banner_shown() override { note("banner shown"); }
    void on_banner_clicked() override { note("banner clicked"); }
    void on_banner_expired() override { note("banner expired"); }
    void on_interstitial_loaded(bool p) override { note(p ? "interstitial loaded precache" : "interstitial loaded"); }
    void on_interstitial_failed_to_load() override { note("interstitial failed-to-load"); }
    void on_interstitial_show_failed() override { note("interstitial show-failed"); }
    void on_interstitial_shown() override { note("interstitial shown"); }
    void on_interstitial_closed() override { note("interstitial closed"); }
    void on_interstitial_clicked() override { note("interstitial clicked"); }
    void on_interstitial_expired() override { note("interstitial expired"); }
    void on_rewarded_video_loaded(bool) override { note("rewarded loaded"); }
    void on_rewarded_video_failed_to_load() override { note("rewarded failed-to-load"); }
    void on_rewarded_video_show_failed() override { note("rewarded show-failed"); }
    void on_rewarded_video_shown() override { note("rewarded shown"); }
    void on_rewarded_video_closed(bool f) override { note(f ? "rewarded closed true" : "rewarded closed false"); }
    void on_rewarded_video_finished(double a, const std::string& n) override {
        // The amount is cut to a whole number: 2.5 gems would read "rewarded finished 2 gems".
        note("rewarded finished " + std::to_string(int(a)) + " " + n);
    }
    void on_rewarded_video_expired() override { note("rewarded expired"); }
    void on_rewarded_video_clicked() override { note("rewarded clicked"); }
};

class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue and the trace are shared by the whole process, so whatever an earlier test
        // left behind has to go before this one starts.
        engine::MainQueue::instance().drain();
        engine::Trace::instance().clear();
    }
    void TearDown() override {
        listener.reset();
        // The platform was given a bare pointer, so the simulator is uninstalled before it is
        // destroyed.
        platform::install_ad_sdk(nullptr);
        sim.reset();
        engine::MainQueue::instance().drain();
    }

    // Until this has run, sim and listener are null and the other helpers must not be used. The
    // clock is not set back.
    void make(services::adsim::Settings settings = {}) {
        sim = std::make_unique<services::adsim::Simulator>(engine::Trace::instance(),
                                                           engine::MainQueue::instance().poster(), std::move(settings));
        platform::install_ad_sdk(sim.get());
        listener = std::make_unique<Recorder>();
    }
    // Registers the recorder for the three kinds of ads. Consent and permission calls take their
    // listener as an argument and work without this.
    void start_sdk() {
        sim->start("key", 135, true);
        sim->set_banner_listener(*listener);
        sim->set_interstitial_listener(*listener);
        sim->set_rewarded_video_listener(*listener);
    }
    // Frames of 1/60 s up to `time`, as a host runs them.
    void run_to(double time) {
        // The time is absolute, in seconds since the test began: run_to(2.0) after run_to(1.99)
        // runs one short frame of 0.01 s, and a time already reached runs none.
        while (clock < time) {
            double next = std::min(time, clock + 1.0 / 60);
            // Adding up 1/60 leaves rounding errors; without this snap a sliver of time could
            // remain and cost an extra frame.
            if (time - next < 1e-9) next = time;
            clock = next;
            // Advancing before draining delivers a report in the very frame that posted it, so a
            // check made right after run_to() sees everything due by that time.
            sim->advance_to(clock);
            engine::MainQueue::instance().drain();
        }
    }
    // Leaves an empty list behind, so each call returns only what is new.
    std::vector<std::string> take() { return std::exchange(listener->got, {}); }
    std::vector<std::string> ads_trace() const {
        std::vector<std::string> out;
        // Keeps the lines that begin with "ads: " and cuts off those five characters, so "ads:
        // permissions" becomes "permissions". The trace is not emptied; a second call returns the
        // earlier lines again.
        for (const auto& l : engine::Trace::instance().lines())
            if (l.rfind("ads: ", 0) == 0) out.push_back(l.substr(5));
        return out;
    }

    double clock = 0;
    std::unique_ptr<services::adsim::Simulator> sim;
    std::unique_ptr<Recorder> listener;
};

using Reports = std::vector<std::string>;

}  // namespace adsim_test
