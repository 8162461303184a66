#pragma once

// The inventory masters' engine part of its install: the tables every
// period shares and the account columns of the warehouses.
// InstallMastersModule calls it; engine tests call it alone.
void InstallMastersEngine();
