// The desktop's folders by the XDG rules, with and without a home, and user-dirs.dirs files.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "hosts/common/DesktopFolders.h"

namespace {

namespace fs = std::filesystem;
using hosts::common::DesktopEnvironment;

// Builds an environment from plain values, so the tests never read or change the variables of the
// process they run in.
DesktopEnvironment environment(std::map<std::string, std::string> vars, std::optional<std::string> account_home) {
    DesktopEnvironment env;
    // The map is moved into the function, which keeps it alive as long as the environment is. The
    // lookup tells an unset variable (nullopt) from one set to an empty string, and cases below
    // use both.
    env.variable = [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    env.account_home = std::move(account_home);
    return env;
}

TEST(UserDirs, TheLastWellFormedLineNamesTheFolder) {
    struct Case {
        const char* file;
        // The folder with $HOME filled in and escapes undone, or nullopt when no line of the file
        // can be used.
        std::optional<std::string> expected;
    };
    // The last line wins only among well-formed ones: $HOME/Good followed by the relative "bad"
    // still gives /home/u/Good. An escaped quote or backslash loses its backslash, and the slash
    // after a bare $HOME/ is dropped, giving /home/u.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/u/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Изображения\"\n", "/home/u/Изображения"},
        {"XDG_PICTURES_DIR=\"$HOME/Imágenes\"\r\n", "/home/u/Imágenes"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/u"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/u"},
        {"  XDG_PICTURES_DIR = \"$HOME/My Pictures\"  \n", "/home/u/My Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/say \\\"cheese\\\"\"\n", "/home/u/say \"cheese\""},
        {"XDG_PICTURES_DIR=\"$HOME/back\\\\slash\"\n", "/home/u/back\\slash"},
        {"# written by xdg-user-dirs-update\n"
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
         "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
         "/home/u/Bilder"},
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/u/New"},
        // Ignored: relative, other shell forms, unquoted, unclosed, trailing text, commented.
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"~/Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"${HOME}/Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEPAGE/x\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\" extra\n", std::nullopt},
        {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIRS=\"$HOME/Pictures\"\n", std::nullopt},
        {"export XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Good\"\nXDG_PICTURES_DIR=\"bad\"\n", "/home/u/Good"},
        {"", std::nullopt},
    };
    // The folder is asked for by the middle of its key, PICTURES for XDG_PICTURES_DIR, and $HOME
    // takes the value of the last argument.
    for (const auto& c : cases)
        EXPECT_EQ(hosts::common::user_dir_from(c.file, "PICTURES", "/home/u"), c.expected) << c.file;
}

// Gives each test a real home folder on disk, because pictures_folder reads user-dirs.dirs from
// the file system and not from a string.
class DesktopFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // A folder left behind under the same id is cleared before use, so no old user-dirs.dirs
        // can decide a case.
        home_ = fs::temp_directory_path() / fmt::format("desktop-folders-{}", ::getpid());
        fs::remove_all(home_);
        fs::create_directories(home_ / ".config");
        fs::create_directories(home_ / "elsewhere");
    }
    void TearDown() override { fs::remove_all(home_); }
    // The folder must exist already, since a stream creates only the file; SetUp makes both
    // folders used here. The temporary stream closes at the end of the statement, so the text is
    // complete before it is read.
    void user_dirs(const fs::path& config, const std::string& text) {
        std::ofstream(config / "user-dirs.dirs") << text;
    }

    fs::path home_;
};

TEST_F(DesktopFolders, PicturesFromTheEnvironmentThenUserDirsThenHome) {
    const std::string h = home_.string();
    struct Case {
        std::map<std::string, std::string> vars;
        std::string config_file;  // user-dirs.dirs in ~/.config ("" : none)
        std::string expected;
    };
    // A relative or empty value counts as not set, and the search goes on to the next source. With
    // XDG_PICTURES_DIR=photos and $HOME/Fotos in the file the answer is Fotos under the home; with
    // a relative Fotos in the file as well as nothing in the environment, it is the home's
    // Pictures.
    const Case cases[] = {
        {{{"HOME", h}}, "", h + "/Pictures"},
        {{{"HOME", h}}, "XDG_PICTURES_DIR=\"$HOME/Изображения\"\n", h + "/Изображения"},
        {{{"HOME", h}, {"XDG_PICTURES_DIR", "/srv/photos"}}, "XDG_PICTURES_DIR=\"$HOME/Изображения\"\n", "/srv/photos"},
        {{{"HOME", h}, {"XDG_PICTURES_DIR", "photos"}}, "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", h + "/Fotos"},
        {{{"HOME", h}, {"XDG_PICTURES_DIR", ""}}, "", h + "/Pictures"},
        {{{"HOME", h}}, "XDG_PICTURES_DIR=\"Fotos\"\n", h + "/Pictures"},
        // user-dirs.dirs is read from $XDG_CONFIG_HOME when that is absolute.
        {{{"HOME", h}, {"XDG_CONFIG_HOME", h + "/elsewhere"}}, "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", h + "/Bilder"},
        {{{"HOME", h}, {"XDG_CONFIG_HOME", ".config"}}, "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", h + "/Fotos"},
        // HOME unset or relative: the user database's home folder.
        {{}, "", "/home/account/Pictures"},
        {{{"HOME", "relative"}}, "", "/home/account/Pictures"},
    };
    // This file stays in place for every case, but only the case whose XDG_CONFIG_HOME points to
    // elsewhere may answer Bilder. That case has Fotos in .config as well, which shows that the
    // two files are not mixed.
    user_dirs(home_ / "elsewhere", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    for (const auto& c : cases) {
        // Without this, a case with no file of its own would read the one written for the case
        // before. Removing a file that isn't there is no error.
        fs::remove(home_ / ".config" / "user-dirs.dirs");
        if (!c.config_file.empty()) user_dirs(home_ / ".config", c.config_file);
        // The account's home differs from HOME, so the expected path shows which of the two was
        // used.
        const auto choice = hosts::common::pictures_folder(environment(c.vars, "/home/account"));
        EXPECT_EQ(choice.folder, c.expected) << c.config_file;
        EXPECT_EQ(choice.problem, "");
    }
}

TEST(DesktopFolderChoice, DataFolderAndWhatToDoWithoutAHome) {
    struct Case {
        std::map<std::string, std::string> vars;
        std::optional<std::string> account_home;
        std::string data;     // "" : none
        // Empty when a folder is expected; the checks below use that to tell the two outcomes
        // apart.
        std::string problem;  // part of the reason, when there is none
    };
    // An absolute XDG_DATA_HOME is enough even with no home at all, while a relative one falls
    // back to .local/share in the home. The account's home must be absolute too: "relative" counts
    // as none. A slash at the end of HOME is not doubled in the result.
    const Case cases[] = {
        {{{"HOME", "/home/u"}}, "/home/account", "/home/u/.local/share/modshelf", ""},
        {{{"HOME", "/home/u/"}}, std::nullopt, "/home/u/.local/share/modshelf", ""},
        {{{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/data"}}, std::nullopt, "/data/modshelf", ""},
        {{{"HOME", "/home/u"}, {"XDG_DATA_HOME", "data"}}, std::nullopt, "/home/u/.local/share/modshelf", ""},
        {{}, "/home/account", "/home/account/.local/share/modshelf", ""},
        {{{"XDG_DATA_HOME", "/data"}}, std::nullopt, "/data/modshelf", ""},
        {{},
         std::nullopt,
         "",
         "no folder for the app's data: HOME is not an absolute folder and the user database "
         "names no home folder; pass --data DIR"},
        {{{"HOME", ""}}, "relative", "", "; pass --data DIR"},
    };
    for (const auto& c : cases) {
        const auto env = environment(c.vars, c.account_home);
        const auto data = hosts::common::data_folder(env);
        EXPECT_EQ(data.folder, c.data);
        // An empty expected part is found in any text, so for the good cases this line checks
        // nothing; the next one makes sure that they report no problem.
        EXPECT_NE(data.problem.find(c.problem), std::string::npos) << data.problem;
        EXPECT_EQ(data.problem.empty(), c.problem.empty()) << data.problem;
        // The cases without a data folder have no usable home either, so the pictures folder must
        // fail as well, with a message that names its own flag.
        if (!c.problem.empty()) {
            const auto pictures = hosts::common::pictures_folder(env);
            EXPECT_EQ(pictures.folder, "");
            EXPECT_NE(pictures.problem.find("pass --gallery DIR"), std::string::npos) << pictures.problem;
        }
    }
}

}  // namespace
