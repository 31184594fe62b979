// Session-script controls of the simulator ("ads fill 3 off", "ads report interstitial closed");
// the consent manager's reports are its own (ConsentSimulatorControls.cpp).

#include <stdexcept>

#include "services/adsim/Parse.h"
#include "services/adsim/Simulator.h"

namespace services::adsim {

namespace {

// `count` includes the control word itself, so "ads fill 3 off" has 3. Calling this before args[1]
// or args[2] is read is what keeps those reads in range.
void need(const std::vector<std::string>& args, std::size_t count, const char* usage) {
    if (args.size() != count) throw std::invalid_argument(std::string("expected \"ads ") + usage + "\"");
}

}  // namespace

// Returns "" on success and an error text otherwise. Words that act through methods taking the
// lock themselves are handled first, outside it; words that edit settings share one locked block.
// Parse and usage errors arrive as exceptions and become text at the end.
std::string Simulator::control(const std::vector<std::string>& args) {
    if (args.empty()) return "ads: expected a control word (auto, fill, ready, user, consent, form, report, …)";
    const std::string& word = args[0];
    try {
        if (word == "report") return report_control(args);
        // This and the two video words only schedule the ending. "" therefore means the request
        // was accepted, not that an ad was on screen.
        if (word == "close-interstitial") {
            need(args, 1, "close-interstitial");
            close_interstitial();
            return "";
        }
        if (word == "finish-video") {
            need(args, 1, "finish-video");
            finish_rewarded_video();
            return "";
        }
        if (word == "skip-video") {
            need(args, 1, "skip-video");
            skip_rewarded_video();
            return "";
        }
        // form-close decides under the lock but acts after it, so the decision and the status are
        // carried out of the block in these two variables.
        bool close_form_now = false;
        platform::ConsentStatus chosen{};
        {
            std::lock_guard lock(world_.mutex());
            Settings& s = world_.settings();
            if (word == "auto") {
                need(args, 2, "auto on|off");
                // parse_switch gives true for the first of its two words. Switching off stops new
                // loads from being scheduled, while those already scheduled still report.
                s.automatic = parse_switch(args[1], "on", "off");
            } else if (word == "fill") {
                need(args, 3, "fill TYPE on|off");
                // Read when a load ends, so it also decides loads already under way.
                s.fill[int(parse_format(args[1]))] = parse_switch(args[2], "on", "off");
            } else if (word == "ready") {
                need(args, 3, "ready TYPE yes|no");
                // Counts only while automatic is off; otherwise can-show answers from the cache.
                s.ready[int(parse_format(args[1]))] = parse_switch(args[2], "yes", "no");
            } else if (word == "precache") {
                need(args, 2, "precache on|off");
                // Applies to loads that end from now on. The cache does not record which kind of
                // ad it holds.
                s.precache = parse_switch(args[1], "on", "off");
            } else if (word == "user") {
                need(args, 2, "user finish|skip|manual");
                // Read when an ad is shown, so the closing timer of an ad already on screen is not
                // changed.
                s.user = parse_user(args[1]);
            } else if (word == "consent") {
                need(args, 2, "consent TRUE|FALSE|UNKNOWN");
                s.should_show = parse_should_show(args[1]);
            } else if (word == "consent-fail") {
                // The two-word forms are tried first; anything else must have exactly a code and a
                // reason. "bare" clears the stored error so that the failure carries none.
                if (args.size() == 2 && args[1] == "bare") {
                    s.consent_fails = true;
                    s.consent_error.reset();
                } else if (args.size() == 2 && args[1] == "off") {
                    s.consent_fails = false;
                    s.consent_error.reset();
                } else {
                    need(args, 3, "consent-fail CODE \"REASON\" | consent-fail bare | consent-fail off");
                    s.consent_fails = true;
                    // The script gives the code first, but the struct takes the reason first:
                    // consent-fail 2 "no network" gives reason "no network" and code 2.
                    s.consent_error = platform::ConsentError{args[2], parse_int(args[1], "an error code")};
                }
            } else if (word == "form") {
                if (args.size() == 3 && args[1] == "error") {
                    // An error can only come from loading a form, so this also undoes an earlier
                    // "form none".
                    s.form_available = true;
                    s.form_error = args[2];
                } else {
                    need(args, 2, "form ok|none | form error \"REASON\"");
                    s.form_available = parse_switch(args[1], "ok", "none");
                    // Both "ok" and "none" drop an error set earlier, which would otherwise remain
                    // in the settings.
                    s.form_error.reset();
                }
            } else if (word == "form-close") {
                need(args, 2, "form-close STATUS");
                chosen = parse_status(args[1]);
                // The status is stored whether or not a form is up; a form is closed only if one
                // is on screen at this moment.
                s.form_choice = chosen;
                close_form_now = consent_.form_on_screen();
            } else if (word == "zone") {
                need(args, 2, "zone UNKNOWN|NONE|GDPR|CCPA");
                s.zone = parse_zone(args[1]);
            } else if (word == "status") {
                need(args, 2, "status STATUS");
                s.status = parse_status(args[1]);
            } else if (word == "iab") {
                need(args, 2, "iab \"STRING\"");
                s.iab_string = args[1];
            } else if (word == "vendor-consent") {
                need(args, 3, "vendor-consent BUNDLE UNKNOWN|TRUE|FALSE");
                // A second line for the same bundle replaces the first. Bundles never named here
                // have no entry, which stands for UNKNOWN.
                s.vendor_consent[args[1]] = parse_has_consent(args[2]);
            } else if (word == "permission") {
                need(args, 3, "permission storage|location RESULT");
                const int result = parse_int(args[2], "a permission result (0 granted)");
                // "storage" is the first word and so gives true; "location" gives false and sets
                // the other field.
                if (parse_switch(args[1], "storage", "location"))
                    s.storage_permission = result;
                else
                    s.location_permission = result;
            } else if (word == "reward") {
                need(args, 3, "reward AMOUNT \"NAME\"");
                // The reward is read when the video ends, so a change made during a video applies
                // to that video.
                s.reward_amount = parse_number(args[1], "a reward amount");
                s.reward_name = args[2];
            } else if (word == "delay") {
                need(args, 3, "delay NAME SECONDS");
                // Assigns straight into the matching field of s.delays. Events already scheduled
                // keep their due time: a load requested with a 1 s delay still ends after 1 s.
                delay_named(s.delays, args[1]) = parse_seconds(args[2], "seconds (0 to 86400)");
            } else {
                return "ads: unknown control \"" + word +
                       "\" (expected auto, fill, ready, precache, user, consent, consent-fail, form, form-close, zone, "
                       "status, "
                       "iab, vendor-consent, permission, reward, delay, close-interstitial, finish-video, "
                       "skip-video, report)";
            }
        }
        // Runs after the locked block, once the lock is released.
        if (close_form_now) close_consent_form(chosen);
        return "";
    } catch (const std::invalid_argument& e) {
        // The control word is put in front, as in: ads fill: expected "ads fill TYPE on|off".
        // Other exception types pass through to the caller.
        return "ads " + word + ": " + e.what();
    }
}

// Sends one report by hand, whether automatic is on or off. args holds "report", the listener, the
// report name and then its arguments. All words are checked here, where an exception can still
// reach the script as text; the injected events then only update state and deliver.
std::string Simulator::report_control(const std::vector<std::string>& args) {
    if (args.size() < 3) throw std::invalid_argument("expected \"ads report LISTENER REPORT [ARGS]\"");
    const std::string& listener = args[1];
    if (listener == "consent-info" || listener == "form") {
        consent_.report_control(args);
        return "";
    }
    const std::string& report = args[2];
    // Cannot wrap around, since fewer than three words were refused above. "ads report permissions
    // storage 0" has 4 words, so one extra.
    const std::size_t extra = args.size() - 3;
    auto no_args = [&] {
        if (extra) throw std::invalid_argument("\"" + listener + " " + report + "\" takes no arguments");
    };
    auto registered = [&](const void* l, const char* what) {
        if (!l) throw std::invalid_argument(std::string("no ") + what + " listener is registered yet");
    };
    // This copy serves only the checks for a registered listener. The injected events read
    // listeners_ again, so the report goes to whoever is registered when they run.
    Listeners current;
    {
        std::lock_guard lock(world_.mutex());
        current = listeners_;
    }

    if (listener == "permissions") {
        registered(current.permission, "permission");
        // Here the word in the report's place names the permission, and the single argument is its
        // result.
        if (extra != 1) throw std::invalid_argument("expected \"permissions storage|location RESULT\"");
        const bool storage = parse_switch(report, "storage", "location");
        const int result = parse_int(args[3], "a permission result (0 granted)");
        world_.inject([this, storage, result] {
            std::lock_guard lock(world_.mutex());
            if (storage)
                world_.deliver(listeners_.permission,
                               [result](auto& l) { l.on_write_external_storage_response(result); });
            else
                world_.deliver(listeners_.permission,
                               [result](auto& l) { l.on_access_coarse_location_response(result); });
        });
    } else if (listener == "banner") {
        registered(current.banner, "banner");
        no_args();
        using Report = void (platform::BannerListener::*)();
        // Null stands for "loaded", which passes a height and so does not fit this pointer type.
        // Any other unknown name is refused before the event is injected.
        Report r = nullptr;
        if (report == "failed-to-load")
            r = &platform::BannerListener::on_banner_failed_to_load;
        else if (report == "shown")
            r = &platform::BannerListener::on_banner_shown;
        else if (report == "clicked")
            r = &platform::BannerListener::on_banner_clicked;
        else if (report == "expired")
            r = &platform::BannerListener::on_banner_expired;
        else if (report != "loaded")
            throw std::invalid_argument("expected banner loaded|failed-to-load|shown|clicked|expired, got \"" + report +
                                        "\"");
        // Only reports: the banner a host draws is not changed, so "shown" does not put one in
        // view.
        world_.inject([this, r] {
            std::lock_guard lock(world_.mutex());
            if (r)
                world_.deliver(listeners_.banner, [r](auto& l) { (l.*r)(); });
            else
                world_.deliver(listeners_.banner,
                               [h = world_.settings().banner_height](auto& l) { l.on_banner_loaded(h, false); });
        });
    } else if (listener == "interstitial") {
        registered(current.interstitial, "interstitial");
        if (report == "loaded") {
            if (extra > 1 || (extra == 1 && args[3] != "precache"))
                throw std::invalid_argument("expected \"interstitial loaded [precache]\"");
            // One extra word can only be "precache" here, as the check above refused any other.
            world_.inject([this, precache = extra == 1] {
                std::lock_guard lock(world_.mutex());
                // Keeps can-show in step with the report while automatic is on. With it off,
                // `ready` still decides.
                state_.cached[int(Format::Interstitial)] = true;
                world_.deliver(listeners_.interstitial, [precache](auto& l) { l.on_interstitial_loaded(precache); });
            });
        } else {
            no_args();
            using Report = void (platform::InterstitialListener::*)();
            Report r = nullptr;
            if (report == "failed-to-load")
                r = &platform::InterstitialListener::on_interstitial_failed_to_load;
            else if (report == "show-failed")
                r = &platform::InterstitialListener::on_interstitial_show_failed;
            else if (report == "shown")
                r = &platform::InterstitialListener::on_interstitial_shown;
            else if (report == "closed")
                r = &platform::InterstitialListener::on_interstitial_closed;
            else if (report == "clicked")
                r = &platform::InterstitialListener::on_interstitial_clicked;
            else if (report == "expired")
                r = &platform::InterstitialListener::on_interstitial_expired;
            else
                throw std::invalid_argument(
                    "expected interstitial loaded|failed-to-load|show-failed|shown|closed|clicked|expired, got \"" +
                    report + "\"");
            // "closed" also has to take the ad off the screen; otherwise the next show would be
            // refused as busy.
            const bool closes = report == "closed";
            world_.inject([this, r, closes] {
                std::lock_guard lock(world_.mutex());
                // A rewarded video on screen is left alone. The closing timer of the interstitial
                // may still be pending, but it finds the screen empty and does not report closed
                // again. Unlike end_interstitial, this begins no new load.
                if (closes && state_.full_screen == View::FullScreen::Interstitial)
                    state_.full_screen = View::FullScreen::None;
                world_.deliver(listeners_.interstitial, [r](auto& l) { (l.*r)(); });
            });
        }
    } else if (listener == "rewarded") {
        registered(current.rewarded, "rewarded-video");
        if (report == "loaded") {
            if (extra > 1 || (extra == 1 && args[3] != "precache"))
                throw std::invalid_argument("expected \"rewarded loaded [precache]\"");
            // Works as for the interstitial: the ad counts as cached before its report is
            // delivered.
            world_.inject([this, precache = extra == 1] {
                std::lock_guard lock(world_.mutex());
                state_.cached[int(Format::Rewarded)] = true;
                world_.deliver(listeners_.rewarded, [precache](auto& l) { l.on_rewarded_video_loaded(precache); });
            });
        } else if (report == "closed") {
            // The argument says whether the video was watched to its end. It is only passed on; no
            // reward report is sent with it.
            if (extra != 1) throw std::invalid_argument("expected \"rewarded closed true|false\"");
            const bool finished = parse_switch(args[3], "true", "false");
            world_.inject([this, finished] {
                std::lock_guard lock(world_.mutex());
                if (state_.full_screen == View::FullScreen::RewardedVideo) state_.full_screen = View::FullScreen::None;
                world_.deliver(listeners_.rewarded, [finished](auto& l) { l.on_rewarded_video_closed(finished); });
            });
        } else if (report == "finished") {
            // Sends the reward report alone and leaves the video on screen, so a script that wants
            // the full ending sends "closed true" next. "ads finish-video" brings both.
            if (extra != 2) throw std::invalid_argument("expected \"rewarded finished AMOUNT \\\"NAME\\\"\"");
            const double amount = parse_number(args[3], "a reward amount");
            // The name is copied into the event, because args belongs to the caller and may be
            // gone when the event runs.
            world_.inject([this, amount, name = args[4]] {
                std::lock_guard lock(world_.mutex());
                world_.deliver(listeners_.rewarded,
                               [amount, name](auto& l) { l.on_rewarded_video_finished(amount, name); });
            });
        } else {
            no_args();
            using Report = void (platform::RewardedVideoListener::*)();
            // Only reports without arguments are left here; "loaded", "closed" and "finished" were
            // handled above. These are passed on without touching the cache or the screen.
            Report r = nullptr;
            if (report == "failed-to-load")
                r = &platform::RewardedVideoListener::on_rewarded_video_failed_to_load;
            else if (report == "show-failed")
                r = &platform::RewardedVideoListener::on_rewarded_video_show_failed;
            else if (report == "shown")
                r = &platform::RewardedVideoListener::on_rewarded_video_shown;
            else if (report == "clicked")
                r = &platform::RewardedVideoListener::on_rewarded_video_clicked;
            else if (report == "expired")
                r = &platform::RewardedVideoListener::on_rewarded_video_expired;
            else
                throw std::invalid_argument(
                    "expected rewarded loaded|failed-to-load|show-failed|shown|closed|"
                    "finished|clicked|expired, got \"" +
                    report + "\"");
            world_.inject([this, r] {
                std::lock_guard lock(world_.mutex());
                world_.deliver(listeners_.rewarded, [r](auto& l) { (l.*r)(); });
            });
        }
    } else {
        // Thrown before anything is injected, so a mistyped listener name has no effect beyond the
        // error text.
        throw std::invalid_argument(
            "expected a listener (consent-info, form, permissions, banner, interstitial, "
            "rewarded), got \"" +
            listener + "\"");
    }
    return "";
}

}  // namespace services::adsim
