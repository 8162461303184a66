#pragma once

// States of a leaf (K_Checks.ID_NC), which are also the kinds of its
// treasury vouchers.
enum IssuedCheckState : int {
    LeafBlank = 0,
    LeafIssued = 1,
    LeafCleared = 2,
    LeafReturned = 3,
    LeafLost = 4,
    LeafVoid = 5,
    LeafIssuedCleared = 9,
    LeafMemorandum = 250
};
