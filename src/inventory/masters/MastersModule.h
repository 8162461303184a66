#pragma once

class Database;

// The inventory masters: item levels, units, warehouses, groups, items,
// the item tree and the item pickers.
void InstallMastersModule();

// Reloads the item-level cache from `db` and hands the item code length
// to the item picker.
bool ReloadItemLevels(Database &db);
