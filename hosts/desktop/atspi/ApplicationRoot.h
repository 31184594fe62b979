#pragma once

// atk-bridge finds the application's object through atk_get_root(), which asks ATK's utility
// class: an application without a toolkit fills that class in itself.

#include <atk/atk.h>

namespace hosts::desktop::atspi {

// The object atk_get_root() returns (not a reference; null for none). Bridge thread only.
void set_application_root(AtkObject* root);

}  // namespace hosts::desktop::atspi
