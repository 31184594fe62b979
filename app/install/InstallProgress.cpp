#include "app/install/InstallProgress.h"

#include <cmath>

#include "app/catalog/AppLanguage.h"

namespace app {

namespace install {

// The cast to an integer keeps decimals out of the text: 2.5 rounds to 3 and gives "3%".
std::string percent_text(float percent) {
    // std::round rounds halves away from zero, as the composite format does.
    return std::to_string(static_cast<long long>(std::round(percent))) + "%";
}

std::string install_label() {
    static constexpr LocalizedText label{"Install", "Установить", "Instalar", "Instale", "تثبيت"};
    return std::string(pick_text(label));
}

platform::Routine progress_run(platform::Image* bar, platform::Label* percent, std::function<void()> end) {
    float value = 0.01f;
    for (;;) {
        co_await platform::wait_seconds{0.05};
        bar->set_fill_amount(value);
        // The label is optional. The first step shows "1%"; the last, 0.9999993 * 100, rounds to
        // "100%".
        if (percent) percent->set_text(percent_text(value * 100.0f));
        value += 0.01f;
        if (!(value < 1.0f)) break;
    }
    end();
}

}  // namespace install

}  // namespace app
