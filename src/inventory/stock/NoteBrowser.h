#pragma once

// Registers the document browser's providers of conversion notes (kind 4)
// and production notes (kind 5); the stock module's install calls it.
void RegisterNoteBrowser();
