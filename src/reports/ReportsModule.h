#pragma once

// What the report module offers the layers below it: the report grid behind
// the general-report service and the console's grid hooks. Call once, after
// the accounts module's install.
void InstallReportsModule();
