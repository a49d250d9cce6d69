// The runtime logics of an entity's logic attachments, made and started at the entity's
// initiation (the entity's point linking, chained in front of the one installed before).
#pragma once

// Installs the hook; once per process.
void installEntityLogics();
