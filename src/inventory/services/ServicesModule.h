#pragma once

// The services module: service kinds, the services settings, service
// invoices with their line dialog, and the service invoice's print.
void InstallServicesModule();
