#pragma once

// The feed the check printer was last used with, remembered for the
// operating-system user (all program users of that account share it):
// section "Setting", key "Print", "True" for horizontal and "False" for
// vertical. Nothing remembered counts as horizontal.
bool RememberedCheckFeedHorizontal();
void RememberCheckFeed(bool horizontal);
