#pragma once

// The short sound of a message: 0 "Ding", 1 "Error", 2 "Critical"; any other
// kind plays nothing. Starts playing and returns at once; silent where the
// program has no audio output.
void PlayMessageSound(int kind);
