#pragma once

class Database;

// A new installation has no user yet: the master login that gets in leads
// straight to the users editor to make the first administrator (every
// right, a password of their choosing), and then offers to switch the
// master login off. Nothing happens when a user row exists already or the
// login was not the master's. Returns true when a first administrator was
// made.
bool RunFirstLogin(Database &main);

// After a first administrator was made: asks whether the master login is to
// be switched off and writes the answer into the installation settings.
// True when it was switched off.
bool OfferMasterLoginSwitchOff();

// The workstation check of start-up on a computer that is not the database
// server's: an unregistered computer, or one outside its hours, is told so
// and may not go on. On the embedded engine there is nothing to check.
bool CheckThisWorkstation(Database &main);
